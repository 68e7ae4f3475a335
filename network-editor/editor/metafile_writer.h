#pragma once
// Metafile bytes from the records of a MetafileDevice: an enhanced metafile (EMF, text as UTF-16) or a
// placeable Windows metafile (WMF, text in Windows-1251 with a Cyrillic font charset). Objects are
// created when first needed, selected, and the one they replace is deleted, so the handle table
// stays small.

#include "editor/metafile_device.h"

#include <QByteArray>

#include <vector>

namespace zelt {

// EMF record types and WMF record functions the writers use.
enum EmfRecordType : quint32 {
    kEmrHeader = 1,
    kEmrPolygon = 3,
    kEmrPolyline = 4,
    kEmrEof = 14,
    kEmrSetBkMode = 18,
    kEmrSetRop2 = 20,
    kEmrSetTextAlign = 22,
    kEmrSetTextColor = 24,
    kEmrMoveToEx = 27,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrCreateBrushIndirect = 39,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrRoundRect = 44,
    kEmrLineTo = 54,
    kEmrStretchDIBits = 81,
    kEmrExtCreateFontIndirectW = 82,
    kEmrExtTextOutW = 84,
};
inline constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"

enum WmfRecordFunction : quint16 {
    kMetaEof = 0x0000,
    kMetaSetBkMode = 0x0102,
    kMetaSetRop2 = 0x0104,
    kMetaSetWindowOrg = 0x020B,
    kMetaSetWindowExt = 0x020C,
    kMetaSetTextColor = 0x0209,
    kMetaLineTo = 0x0213,
    kMetaMoveTo = 0x0214,
    kMetaSelectObject = 0x012D,
    kMetaSetTextAlign = 0x012E,
    kMetaDeleteObject = 0x01F0,
    kMetaCreatePenIndirect = 0x02FA,
    kMetaCreateFontIndirect = 0x02FB,
    kMetaCreateBrushIndirect = 0x02FC,
    kMetaPolygon = 0x0324,
    kMetaPolyline = 0x0325,
    kMetaEllipse = 0x0418,
    kMetaRectangle = 0x041B,
    kMetaTextOut = 0x0521,
    kMetaRoundRect = 0x061C,
    kMetaStretchDib = 0x0F43,
};
inline constexpr quint32 kWmfPlaceableKey = 0x9AC6CDD7;
inline constexpr quint8 kRussianCharset = 204;
inline constexpr quint8 kDefaultCharset = 1;

// A width x height picture (96 pixels per inch) holding the records.
QByteArray WriteEmf(const std::vector<GdiRecord> &records, int width, int height);
QByteArray WriteWmf(const std::vector<GdiRecord> &records, int width, int height);

} // namespace zelt
