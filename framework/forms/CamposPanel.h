#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

class QWidget;

namespace widgets {
class DataSource;
}

// The fields of a record form's panels, built from a list: each a control of the kind its system
// name's prefix says ("lb" label, "bebd" code edit with its button, "icb" list of values, "ed"
// read-only description, "cdbe" edit, "cedb" amount, "cdbde" date, "cdbte" time of day, "mdb" memo, "chb"/"chbdb"
// check box, "b" button),
// named, placed in rows of the panel's grid layout and, with a field, bound to it on the source.
struct CampoPanel {
    CampoPanel(QString n, QString c = {}, QString t = {}, bool fila = false)
        : nombre(std::move(n)), campo(std::move(c)), caption(std::move(t)), nuevaFila(fila)
    {
    }

    QString nombre;
    QString campo;   // the row's field it is bound to; empty: unbound
    QString caption; // a label's or check box's text, a button's
    bool nuevaFila;  // the control starts a row of the panel
};

// Makes the panel's controls (its grid layout first), each a child of the panel named by its
// system name, from which whatever built the panel hands its parts the controls they work on.
void ConstruyeCampos(QWidget& panel, const QList<CampoPanel>& campos, widgets::DataSource* fuente);

// Puts fila in propio's place (the same cell of its panel's grid), right after it in the Tab
// order: the two views of one item, of which one is shown at a time.
void ComparteLugar(QWidget& propio, QWidget& fila);

// Widens control over the rest of its row of its panel's grid: a remarks box, or a name beside its
// code that would be cut in the column it started in.
void OcupaFila(QWidget& control);
