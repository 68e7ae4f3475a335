#include <QApplication>
#include <QMainWindow>
namespace suite { QMainWindow *makePlaceholderWindow(); }
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow *w = suite::makePlaceholderWindow();
    w->show();
    const int rc = app.exec();
    delete w;
    return rc;
}
