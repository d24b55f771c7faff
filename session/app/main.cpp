// VeldaClient: the client program.

#include "session/Arranque.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VeldaClient"));
    QApplication::setQuitOnLastWindowClosed(false);
    Arranca();
    const int codigo = QApplication::exec();
    FinalizaArranque();
    return codigo;
}
