// VeldaClient: the client program.

#include "platform/core/NumericLocale.h"
#include "session/Arranque.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    core::useCNumericLocale();
    QApplication::setApplicationName(QStringLiteral("VeldaClient"));
    QApplication::setQuitOnLastWindowClosed(false);
    Arranca();
    const int codigo = QApplication::exec();
    FinalizaArranque();
    return codigo;
}
