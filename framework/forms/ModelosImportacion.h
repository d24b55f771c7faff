#pragma once

#include "framework/forms/TModeloImp.h"

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>

// One field of an import model: the column the import sends, its caption, its type letter (S text,
// I integer, F real, D date or time, B yes/no, M money) and its size (a text's length).
struct TCampoModelo {
    QString Campo;
    QString Descripcion;
    QChar Tipo;
    int Tamanno = 0;
};

using TArrayCampoModelo = QList<TCampoModelo>;

// The field list of a model, a new copy at each call; the models with two lists (pickups) give a
// branch user's or a customer's and department's by the login kind; empty for a model without one.
TArrayCampoModelo CamposModeloImp(TModeloImp modelo, quint8 tipoLogin);
