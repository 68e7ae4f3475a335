// Writes help.pdf from help.html (the source of the program's help). Not part of the build; run
//     g++ -std=c++20 -fPIC make_help.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_help
//     QT_QPA_PLATFORM=offscreen ./make_help
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QFile source(QStringLiteral("help.html"));
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(source.readAll()));
    QPdfWriter pdf(QStringLiteral("help.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setTitle(QStringLiteral("Tavmap"));
    pdf.setCreator(QStringLiteral("make_help"));
    document.print(&pdf);
    return 0;
}
