#pragma once
// The compiled-in resources (string table, help texts) live in the static core library; this pulls
// them into the program. Safe to call more than once; LoadString calls it itself.

namespace kest {
void InitResources();
}
