#pragma once
// The create-graph dialog: kind of the new graph (oriented, weighted), its vertex naming (numbers
// from a start value, Latin letters from a start letter, names typed by the user) and a preview of
// two vertices joined by an arc. It owns the naming table every document takes over, and a spare
// document whose styles the preview uses while no document exists.

#include "model/graph_document.h"
#include "model/styles.h"
#include "model/vertex_naming.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tavmap {

class TCreateForm2 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewWidth = 108;
    static constexpr int kPreviewHeight = 145;
    static constexpr int kPreviewWeight = 10;

    // `currentDocument` answers the open document (null while none); its styles draw the preview.
    explicit TCreateForm2(std::function<const TAllGraf *()> currentDocument, QWidget *parent = nullptr);
    ~TCreateForm2() override;

    // The shared naming table, refilled by each Create.
    CTitleGraf *GetCurrentTitle() { return &SharedTitleGraf; }
    bool IsOriented() const;
    bool IsWeighted() const;
    bool MayClose() const { return mayClose_; }
    void SetCancelVisible(bool visible);
    void SetCreateCaption(const QString &caption);

    void Translate();
    // Sets the kind boxes and the naming controls to what a graph has (Graph properties). Letters
    // show their upper-case start letter.
    void PresetFrom(bool oriented, bool weighted, const CTitleGraf &titles);
    // The naming controls' state (choice and start), to tell whether the user changed it.
    QString NamingState() const;
    // Redraws the preview from the dialog's state.
    void DrawPreview();
    // The last preview: picture, the arc drawn and the two vertex names.
    const QImage &PreviewPicture() const { return preview_; }
    const TDuga &PreviewArc() const { return previewArc_; }
    QString PreviewName(int k) const { return previewNames_[k == 2 ? 1 : 0]; }

    // Controls, by their names in the form.
    QCheckBox *CheckBox1 = nullptr;     // oriented
    QCheckBox *CheckBox2 = nullptr;     // weighted
    QComboBox *TypeGrafTitle = nullptr; // numbers / letters / typed names
    QLabel *Label1 = nullptr;           // "begin from"
    QComboBox *cmbBeginFrom = nullptr;
    QLabel *imgPreview = nullptr;
    QPushButton *BitBtn1 = nullptr; // Cancel
    QPushButton *BitBtn2 = nullptr; // Create

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ApplyNamingChoice();
    void FillTitles(CTitleGraf &titles) const;
    void Create();

    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    std::function<const TAllGraf *()> currentDocument_;
    std::unique_ptr<TAllGraf> PreviewGraf;
    CTitleGraf SharedTitleGraf;
    bool mayClose_ = false;
    QImage preview_;
    TDuga previewArc_;
    QString previewNames_[2];
    int translateId_ = 0;
};

} // namespace tavmap
