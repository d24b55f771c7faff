#pragma once

#include "base/TModeloVar.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

// One row of a settings table, as far as keeping it in line with a model is concerned.
struct FilaVar {
    QString nombre;           // V_NOM
    QString descripcion;      // CV_DES
    QString grupo;            // V_GRUPO
    QString descripcionGrupo; // CV_GRUPO
    QString valor;            // V_VALOR
    QString tipo;             // V_TIPO
    bool relTabla = false;    // B_REL_TABLA
    int tamanno = 0;          // I_TAMANNO

    bool operator==(const FilaVar&) const = default;
};

// What keeping a settings table in line with a model does to it: a row whose name is in the
// model takes the model's description, group, type, flag and size and keeps its value; a row
// whose name is not is deleted; every model name without a row is appended, in model order,
// with the default value. Names are compared exactly; descriptions are taken in the language
// in force.
struct ModelAlignment {
    // One entry per row given, in the same order: the edited row, or none when it is deleted.
    std::vector<std::optional<FilaVar>> existing;
    std::vector<FilaVar> added;

    static ModelAlignment compute(const std::vector<FilaVar>& rows, const TArrayModeloVar& model);

    // The rows the table holds afterwards: the kept ones, then the added ones.
    std::vector<FilaVar> result() const;
};
