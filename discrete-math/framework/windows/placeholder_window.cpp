#include <QMainWindow>
namespace suite { QMainWindow *makePlaceholderWindow() { return new QMainWindow; } }
