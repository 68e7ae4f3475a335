/*
 * Paces an algorithm's run on its host: chosen edges and vertices are drawn and then waited on
 * while the graph's step option is set, and the calls return at once when it is not. That option
 * is the shared state that ends the stepping, and a flag remembers whether a prompt replaced the
 * caption. A second host logs the calls and replays prepared keys.
 */
#include "graph/graph_run_host.h"

namespace kest {

StepRun::~StepRun()
{
    if (captionChanged_)
        host_.RestoreCaption();
}

void StepRun::Begin(int vertex, int paletteIndex)
{
    if (!Stepping())
        return;
    // The flag is raised just for this repaint, which has to finish inside the call; later paints
    // see plain edges undotted again.
    graph_.plainEdgesDotted = true;
    host_.ShowDottedPicture();
    graph_.plainEdgesDotted = false;
    if (vertex >= 0)
        host_.DrawStepVertex(vertex, paletteIndex);
    host_.ShowPrompt(PromptStepWait, 0, 0);
    captionChanged_ = true;
    wait();
}

void StepRun::AcceptEdge(int a, int b, int markIndex)
{
    if (!Stepping())
        return;
    host_.DrawStepEdge(a, b);
    host_.DrawStepWeight(a, b);
    if (markIndex >= 0) {
        host_.DrawStepVertex(a, markIndex);
        host_.DrawStepVertex(b, markIndex);
    }
    wait();
}

void StepRun::AcceptVertex(int v, int paletteIndex)
{
    if (!Stepping())
        return;
    host_.DrawStepVertex(v, paletteIndex);
    wait();
}

void StepRun::ShowProgress(int number, int count)
{
    host_.ShowPrompt(PromptRunning, number, count);
    captionChanged_ = true;
}

void StepRun::wait()
{
    // The option is cleared in the graph itself, so later Accept calls neither draw nor wait, and
    // nothing here sets it again.
    if (host_.WaitStep() == StepKey::Quit)
        graph_.options.stepByStep = false;
}

void ScriptedRunHost::ShowDottedPicture()
{
    log.push_back(graph_ ? QStringLiteral("dotted %1").arg(graph_->plainEdgesDotted ? 1 : 0)
                         : QStringLiteral("dotted"));
}

void ScriptedRunHost::DrawStepEdge(int a, int b)
{
    log.push_back(QStringLiteral("edge %1 %2").arg(a).arg(b));
}

void ScriptedRunHost::DrawStepWeight(int a, int b)
{
    log.push_back(QStringLiteral("weight %1 %2").arg(a).arg(b));
}

void ScriptedRunHost::DrawStepVertex(int v, int paletteIndex)
{
    log.push_back(QStringLiteral("vertex %1 %2").arg(v).arg(paletteIndex));
}

StepKey ScriptedRunHost::WaitStep()
{
    log.push_back(QStringLiteral("wait"));
    if (keys.empty())
        return StepKey::Quit;
    const StepKey key = keys.front();
    keys.pop_front();
    return key;
}

bool ScriptedRunHost::PollStop()
{
    // The count is compared before it is raised: stopAtPoll = 2 answers false, false, then true
    // from there on.
    return stopAtPoll >= 0 && polls++ >= stopAtPoll;
}

void ScriptedRunHost::ShowPrompt(int type, int number, int count)
{
    log.push_back(QStringLiteral("prompt %1 %2 %3").arg(type).arg(number).arg(count));
}

void ScriptedRunHost::RestoreCaption()
{
    log.push_back(QStringLiteral("restore"));
}

void ScriptedRunHost::SetStepPen(int paletteIndex)
{
    log.push_back(QStringLiteral("pen %1").arg(paletteIndex));
}

void ScriptedRunHost::ShowResultText()
{
    log.push_back(graph_ ? QStringLiteral("text ") + graph_->resultText : QStringLiteral("text"));
}

}  // namespace kest
