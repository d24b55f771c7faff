/*
 * Computes, without touching the table, which settings rows are edited, deleted or added to match
 * a model. compute first walks the given rows and notes the names it found, then walks the model
 * for names still absent. result joins both parts into the final rows.
 */
#include "base/ModelAlignment.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

const TModeloVar* findModel(const TArrayModeloVar& model, const QString& name)
{
    // The pointer leads into the model and holds only while that list exists unchanged.
    const auto it = std::find_if(model.cbegin(), model.cend(), [&](const TModeloVar& m) { return m.Nombre == name; });
    return it == model.cend() ? nullptr : &*it;
}

void takeModel(FilaVar& row, const TModeloVar& m)
{
    // Leaves name and value alone, so an existing row keeps its setting and a new one keeps the
    // default given by the caller.
    row.descripcion = m.Descripcion.text();
    row.grupo = m.Grupo;
    row.descripcionGrupo = m.DescripcionGrupo.text();
    row.tipo = m.Tipo;
    row.relTabla = m.RelTabla;
    row.tamanno = m.Tamanno;
}

} // namespace

ModelAlignment ModelAlignment::compute(const std::vector<FilaVar>& rows, const TArrayModeloVar& model)
{
    ModelAlignment alignment;
    alignment.existing.reserve(rows.size());
    QSet<QString> present;
    for (const FilaVar& row : rows) {
        const TModeloVar* m = findModel(model, row.nombre);
        if (!m) {
            // The empty entry keeps existing[i] matched to rows[i]: rows A, X, B without X in the
            // model give A, none, B.
            alignment.existing.emplace_back(std::nullopt);
            continue;
        }
        FilaVar edited = row;
        takeModel(edited, *m);
        alignment.existing.emplace_back(edited);
        present.insert(row.nombre);
    }
    // A name listed twice in the model gets one row.
    for (const TModeloVar& m : model) {
        if (present.contains(m.Nombre))
            continue;
        FilaVar row;
        row.nombre = m.Nombre;
        row.valor = m.ValorDefecto;
        takeModel(row, m);
        alignment.added.push_back(row);
        // Marking the name here is what stops a repeated model entry from adding a second row.
        present.insert(m.Nombre);
    }
    return alignment;
}

std::vector<FilaVar> ModelAlignment::result() const
{
    std::vector<FilaVar> rows;
    for (const auto& row : existing) {
        if (row)
            rows.push_back(*row);
    }
    rows.insert(rows.end(), added.begin(), added.end());
    return rows;
}
