namespace zelt { int placeholder() { return 0; } }
