#pragma once
// What a procedure writes its answer on. The result window (a QMdiSubWindow with a QPlainTextEdit)
// implements ResultSink; tests implement it as a line buffer. Procedures never see the window itself.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace zelt {

// Which buttons of the result window are shown.
enum class ResultButtons {
    ShortRunning,     // Add to Report only (a short procedure, before its footer)
    StoppableRunning, // Stop only; the window repaints Stop at once
    Finished,         // Add to Report and Close
};

class ResultSink {
public:
    virtual ~ResultSink() = default;

    // The object whose destruction ends the sink (the window). Runs hold it by QPointer and drop
    // their output once it is gone.
    virtual QObject *lifetimeObject() = 0;

    // Step 1 of a run: the network window's file name (the report file is derived from it on the
    // first Add to Report) and the network's name (caption, header, report header).
    virtual void setNetwork(const QString &netFileName, const QString &netName) = 0;

    // The text area: clear it, or add one whole line at the end (an empty text is an empty line).
    virtual void clearText() = 0;
    virtual void appendLine(const QString &line) = 0;

    // The modified mark of the text (set by the output routines and by user edits).
    virtual void setModified(bool modified) = 0;
    virtual bool isModified() const = 0;

    // Shows the buttons of a state; ShortRunning and StoppableRunning also give the window the focus.
    // The window's Stop button calls ProcedureGuard::instance().requestStop() and nothing else.
    virtual void setButtons(ResultButtons buttons) = 0;
};

// Creates (and shows) a new result window for one run. The window belongs to its creator (the frame),
// not to the run. Returns nullptr, or throws, when no window can be made.
using ResultSinkFactory = std::function<ResultSink *()>;

// A sink held by QPointer: get() is nullptr once the window has been destroyed.
class SinkRef {
public:
    SinkRef() = default;
    explicit SinkRef(ResultSink *sink) : object_(sink ? sink->lifetimeObject() : nullptr), sink_(sink) {}
    ResultSink *get() const { return object_ ? sink_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<QObject> object_;
    ResultSink *sink_ = nullptr;
};

} // namespace zelt
