#pragma once

#include "platform/core/Translator.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One settings variable of a model: the columns it fills in a settings table (V_NOM, CV_DES,
// V_GRUPO, CV_GRUPO, V_VALOR when the row is added, V_TIPO, B_REL_TABLA, I_TAMANNO).
struct TModeloVar {
    QString Nombre;
    core::ResString Descripcion;
    QString Grupo;
    core::ResString DescripcionGrupo;
    QString ValorDefecto;
    QString Tipo;
    bool RelTabla = false;
    int Tamanno = 0;
};
using TArrayModeloVar = QList<TModeloVar>;

// A group of a model: its key (V_GRUPO) and description.
struct TGrupoModeloVar {
    QString Grupo;
    core::ResString Descripcion;
};
using TArrayGrupoModeloVar = QList<TGrupoModeloVar>;
