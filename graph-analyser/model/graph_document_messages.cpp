// Texts and questions of the document: by dictionary key, through the program's message seam.
#include "model/graph_document.h"

#include "model/encoding.h"
#include "model/translation.h"
#include "model/ui_services.h"

namespace tavmap {

QString TAllGraf::Text(const QString &key) const
{
    return services_.translator ? services_.translator->Translate(key) : TranslateKey(key);
}

void TAllGraf::ShowError(const QString &key) const
{
    Messages().ShowError(Text(key));
}

QString TAllGraf::AskVertexName(int slot) const
{
    const QString prompt = Text(QStringLiteral("Enter_name_graf")) + QString::number(slot) + Text(QStringLiteral("Graf_"));
    return EnteredText(Messages().InputBox(Text(QStringLiteral("Name_graf")), prompt, QStringLiteral("A")));
}

} // namespace tavmap
