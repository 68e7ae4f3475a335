#pragma once
// The window-free half of showing an algorithm's report.

namespace tavmap {

class TAllGraf;

// Writes doc.Report as reportTemp.html (HTMLReportManager::GetFileName(), the user's cache folder):
// the text, one CR LF, Windows-1251. A failed write is a warning through the document's message seam
// and returns false; the report text stays, so the window still shows it from memory.
bool WriteReportFile(const TAllGraf &doc);

} // namespace tavmap
