#pragma once
// Saving the drawing of a network as a picture: a bitmap (".BMP") or a metafile (".EMF", or ".WMF"
// when the name ends so). The whole network is drawn in its own colours at the size it last stored as
// its window size; a size of 0 gives an empty picture. It is drawn as exported (points take the graph
// font) and the network is only read. A failed write shows
// "Не могу сохранить файл ..." and leaves any old file as it was.

#include "model/network.h"

#include <QString>

namespace zelt {

bool SaveGraphAsBitmap(const GrafWithPtr &g, const QString &fileName);
bool SaveGraphAsMetafile(const GrafWithPtr &g, const QString &fileName);

} // namespace zelt
