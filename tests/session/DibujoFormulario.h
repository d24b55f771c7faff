#pragma once

#include "platform/widgets/DateEdit.h"

#include <QtCore/QMap>
#include <QtGui/QImage>
#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <cstdlib>

// How a form draws its controls, read off the widgets: what the layout tests of the shipment and
// pickup forms compare.
namespace dibujoformulario {

// One control as drawn: its place in the form and what it shows.
struct Dibujo {
    QRect lugar;
    QString texto;
    bool icono = false;
};

// The controls of the shown tab that the user sees, by name, a twin ("…Destinos") under its main
// control's name.
inline QMap<QString, Dibujo> dibujados(QWidget& formulario)
{
    auto* pestanas = formulario.findChild<QTabWidget*>(QStringLiteral("pcGeneral"));
    QWidget* pagina = pestanas ? pestanas->currentWidget() : &formulario;
    QMap<QString, Dibujo> out;
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&formulario) || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w)
            && !qobject_cast<QPlainTextEdit*>(w))
            continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        QString nombre = w->objectName();
        if (nombre.endsWith(QLatin1String("Destinos")) && nombre != QLatin1String("bNuevoDestino"))
            nombre.chop(8);
        Dibujo d;
        d.lugar = QRect(w->mapTo(&formulario, QPoint(0, 0)), w->size());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            d.texto = e->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            d.texto = b->text();
            d.icono = !b->icon().isNull();
        }
        out.insert(nombre, d);
    }
    return out;
}

// Pairs of controls of the view that overlap.
inline QStringList solapados(const QMap<QString, Dibujo>& vista)
{
    QStringList out;
    const QStringList nombres = vista.keys();
    for (int i = 0; i < nombres.size(); ++i)
        for (int j = i + 1; j < nombres.size(); ++j) {
            const QRect comun = vista[nombres[i]].lugar.intersected(vista[nombres[j]].lugar);
            if (comun.width() > 2 && comun.height() > 2)
                out.append(nombres[i] + QStringLiteral(" / ") + nombres[j]);
        }
    return out;
}

// An entry box of a block as drawn: its place in the form, its height and the height its size hint
// asks.
struct Caja {
    QString nombre;
    QRect lugar;
    int pedido = 0;
};

// The entry boxes (line edits, drop-downs, date and time boxes) the user sees in the block, in
// the order of their rows; the line of a composite box is its box's.
inline QList<Caja> cajas(QWidget& bloque, QWidget& formulario)
{
    QList<Caja> out;
    for (QWidget* w : bloque.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&formulario) || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const bool caja = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                          || dynamic_cast<widgets::DateEdit*>(w);
        QWidget* padre = w->parentWidget();
        if (!caja || qobject_cast<QComboBox*>(padre) || qobject_cast<QAbstractSpinBox*>(padre) || dynamic_cast<widgets::DateEdit*>(padre))
            continue;
        out.append({w->objectName(), QRect(w->mapTo(&formulario, QPoint(0, 0)), w->size()), w->sizeHint().height()});
    }
    std::ranges::sort(out, [](const Caja& a, const Caja& b) { return a.lugar.top() < b.lugar.top(); });
    return out;
}

// What is wrong in how the block draws its boxes: a box lower than its size hint asks, two boxes
// over each other, a box cut by its block or by the form (a scrolled form by what it scrolls).
inline QStringList faltasCajas(QWidget& bloque, QWidget& formulario)
{
    QStringList out;
    const QList<Caja> vistas = cajas(bloque, formulario);
    // What the window shows, or scrolls into view.
    QRect ventana = formulario.rect();
    for (QWidget* p = bloque.parentWidget(); p && p != &formulario; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget()) {
            ventana = QRect(area->widget()->mapTo(&formulario, QPoint(0, 0)), area->widget()->size());
            break;
        }
    const QRect marco = QRect(bloque.mapTo(&formulario, QPoint(0, 0)), bloque.size()).intersected(ventana);
    for (const Caja& c : vistas) {
        if (c.lugar.height() < c.pedido)
            out.append(QStringLiteral("%1 is %2 px high, its size hint %3").arg(c.nombre).arg(c.lugar.height()).arg(c.pedido));
        if (!marco.contains(c.lugar))
            out.append(QStringLiteral("%1 is cut: %2,%3 %4x%5 outside its block")
                           .arg(c.nombre)
                           .arg(c.lugar.x())
                           .arg(c.lugar.y())
                           .arg(c.lugar.width())
                           .arg(c.lugar.height()));
    }
    for (qsizetype i = 0; i < vistas.size(); ++i)
        for (qsizetype j = i + 1; j < vistas.size(); ++j)
            if (vistas[i].lugar.intersects(vistas[j].lugar))
                out.append(vistas[i].nombre + QStringLiteral(" over ") + vistas[j].nombre);
    return out;
}

// The lowest box of the block and its height, as "bebdNomDes 14/24 px" (its height, its size
// hint's): what a failure names.
inline QString cajaMasBaja(QWidget& bloque, QWidget& formulario)
{
    const QList<Caja> vistas = cajas(bloque, formulario);
    const auto baja = std::ranges::min_element(vistas, {}, [](const Caja& c) { return c.lugar.height() - c.pedido; });
    return baja == vistas.end() ? QString() : QStringLiteral("%1 %2/%3 px").arg(baja->nombre).arg(baja->lugar.height()).arg(baja->pedido);
}

// Where a widget of a block lies in it, and whether it is enabled.
struct Lugar {
    QRect rect;
    bool habilitado = true;
};

// The widgets the user sees in the block, by name: a twin ("…Destinos") under its main control's
// name, a caption without a name under its text in «».
inline QMap<QString, Lugar> lugares(QWidget& bloque)
{
    QMap<QString, Lugar> out;
    for (QWidget* w : bloque.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&bloque) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString nombre = w->objectName();
        if (nombre.isEmpty()) {
            auto* l = qobject_cast<QLabel*>(w);
            if (!l)
                continue;
            nombre = QStringLiteral("«%1»").arg(l->text());
        } else if (nombre.endsWith(QLatin1String("Destinos")) && nombre != QLatin1String("bNuevoDestino")) {
            nombre.chop(8);
        }
        out.insert(nombre, {QRect(w->mapTo(&bloque, QPoint(0, 0)), w->size()), w->isEnabled()});
    }
    return out;
}

// The share of the pixels of two pictures of one size that differ (by more than a faint shade in
// some channel), the rectangles given left out of both.
inline double diferencia(const QImage& a, const QImage& b, const QList<QRect>& fuera)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 comparados = 0;
    qint64 distintos = 0;
    for (int fila = 0; fila < x.height(); ++fila) {
        const auto* px = reinterpret_cast<const QRgb*>(x.constScanLine(fila));
        const auto* py = reinterpret_cast<const QRgb*>(y.constScanLine(fila));
        for (int col = 0; col < x.width(); ++col) {
            if (std::ranges::any_of(fuera, [&](const QRect& r) { return r.contains(col, fila); }))
                continue;
            ++comparados;
            const int d = std::max({std::abs(qRed(px[col]) - qRed(py[col])), std::abs(qGreen(px[col]) - qGreen(py[col])),
                                    std::abs(qBlue(px[col]) - qBlue(py[col]))});
            if (d > 32)
                ++distintos;
        }
    }
    return comparados ? double(distintos) / double(comparados) : 1.0;
}

} // namespace dibujoformulario
