#pragma once
// TTORWinm: the plot window with pasted pictures and the enhanced-metafile export. Pictures come from the
// clipboard (EMF, or any image wrapped as a one-record metafile), are placed at the click, sized, linked,
// cut, copied, cleared or made to fill the window in "редактирование графика", drawn into every output
// and stored byte for byte. Windows that set the EMF flag copy their picture to the clipboard (311) and
// export it as EMF files (370).

#include "framework/picture_items.h"
#include "framework/windows/tor_wint.h"

#include <optional>

namespace kest {

namespace Cmd {
inline constexpr int CopyToClipboard = 311;
inline constexpr int ExportEMF = 370;
inline constexpr int ScaledEMF = 371;
} // namespace Cmd

// A paste refused: no picture (5), an empty or inverted frame (5), or an EMF with a record the player
// does not know (the new string-table entry naming the record).
inline constexpr int FailureNoPicture = 5;
inline constexpr int FailureUnsupportedRecord = 31;

class TTORWinm : public TTORWint {
    Q_OBJECT
public:
    TTORWinm(QWidget *owner, const QString &caption);
    ~TTORWinm() override;

    // --- operations the topics override ---
    // Draws the window's picture into a metafile painter; the base draws nothing.
    virtual bool RenderMetafile(QPainter &painter) { return painter.isActive(); }
    // Every frame of an EMF export through ExportEMFFrame.
    virtual bool ExportEMF();
    virtual bool CanExportEMF() { return true; }

    void Destroy() override;
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;
    void UpdateMenuChecks(bool redrawMenuBar) override;

    // --- pictures ---
    // The picture tool's click: the dialog on the picture under p, else a paste at p.
    void PictureClick(QPoint p);
    // Pastes the clipboard's picture at p; 0, or the failure shown (5, 31).
    int PastePicture(QPoint p);
    bool DragPicture(QPoint p);
    void DrawPictures(QPainter &painter);
    bool WritePictures(const TPictureList &list);
    // The block read: nothing when damaged (the caller refuses the document, 21).
    std::optional<TPictureList> ReadPictures();
    // The first picture under a device point: index, offset and pixel size.
    int HitTestPicture(QPoint p, QPoint &offset, QSize &size);
    void PictureToAbsolute(TPictureItem &item);
    void PictureToRelative(TPictureItem &item);

    // --- metafile export ---
    // The window's picture as EMF bytes (empty when RenderMetafile did not draw).
    QByteArray MetafileBytes();
    // To a file (committed only when whole), or to the clipboard without a path. True when drawn (and stored).
    bool WriteEMF(const std::optional<QString> &path);
    bool ExportEMFFrame(int frame);
    bool EMFSettings();
    void CmExportEMF();
    void CmCopyToClipboard();
    void CmScaledEMF();
    // The file of frame i: base name, the frame digits when there are several frames, ".emf".
    QString EMFFrameName(int frame) const;

    TScreenMeasures screenMeasures() const;

    bool emfEnabled = false;
    bool scaledEMF = false;
    int32_t emfFrameCount = 1;
    QString emfBaseName;
    QString emfParameterText;
    QString applicationName;
    TPictureList pictures;
    // The output scale of the metafile being drawn (9 scaled, else 1).
    int metafileScale = 1;
};

} // namespace kest
