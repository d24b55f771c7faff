#include "session/TituloPanel.h"

#include "base/gorbvisual.h"
#include "framework/forms/FormImageLists.h"
#include "platform/widgets/PaintBox.h"

#include <QtGui/QIcon>

widgets::PaintBox* CreaTituloPanel(QWidget* parent, const QString& nombre, const QString& titulo, int imagen)
{
    static const QList<QPixmap> imagenes = [] {
        QList<QPixmap> lista;
        for (const QIcon& icono : imlstBase())
            lista.append(icono.pixmap(16, 16));
        return lista;
    }();
    auto* caja = new widgets::PaintBox(parent);
    caja->setObjectName(nombre);
    caja->setFixedHeight(25);
    caja->setPaintHandler([titulo, imagen](widgets::PaintBox* b) { PintaTitulo(b, titulo, &imagenes, imagen); });
    return caja;
}
