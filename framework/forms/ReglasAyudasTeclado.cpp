/*
 * Turns a table of key-help rules into texts set on a form's components. Aplica takes the rules in
 * order, builds each text once and gives it to whatever Componentes finds for the rule's names.
 * Names are resolved through the alias table first, then by object name below the form.
 */
#include "framework/forms/ReglasAyudasTeclado.h"

#include "framework/forms/TfFormBase.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using Seleccion = ReglasAyudasTeclado::Seleccion;

// The component of the form by the rules' name. A form's detail grids carry their view's name
// ("grd…"): a grid the rules name "gr…" is that one, and a view named so is the grid's view.
QObject* reglasAyudasTecladoBusca(const QObject& form, const QHash<QString, QObject*>& alias, const QString& nombre, Seleccion seleccion)
{
    QObject* o = alias.value(nombre);
    if (!o)
        o = form.findChild<QObject*>(nombre);
    // For example "grLineas" is looked up again as "grdLineas"; a name that already starts with
    // "grd" gets no second try.
    if (!o && nombre.startsWith(u"gr") && !nombre.startsWith(u"grd"))
        o = form.findChild<widgets::Grid*>(u"grd"_s + nombre.mid(2));
    // A column rule may name the grid or its view. Anything else yields null here, which is what
    // lets Componentes cast the result to GridTableView without a check.
    if (seleccion == Seleccion::ColumnasDe) {
        if (auto* rejilla = qobject_cast<widgets::Grid*>(o))
            return rejilla->activeTableView();
        return qobject_cast<widgets::GridTableView*>(o);
    }
    return o;
}

bool reglasAyudasTecladoSelecciona(Seleccion seleccion, const QWidget& control)
{
    const bool marca = qobject_cast<const QCheckBox*>(&control);
    switch (seleccion) {
    case Seleccion::TextosDe:
        return qobject_cast<const widgets::TextEdit*>(&control);
    case Seleccion::MarcasDe:
        return marca;
    case Seleccion::OtrosDe:
        // Only check boxes are left out, so text edits pass too: when a panel has both a TextosDe
        // and an OtrosDe rule, the later one decides the text of its edits.
        return !marca;
    default:
        return true;
    }
}

} // namespace

QString ReglasAyudasTeclado::Regla::texto() const
{
    QStringList textos;
    for (const core::ResString* entrada : entradas)
        textos.append(entrada->text());
    return textos.join(u", "_s);
}

// Results follow the order of the rule's names, and a name that finds nothing is skipped without
// stopping the rest.
QList<QObject*> ReglasAyudasTeclado::Componentes(const Regla& regla, const QObject& form, const QHash<QString, QObject*>& alias)
{
    QList<QObject*> componentes;
    for (const QString& nombre : regla.nombres) {
        QObject* o = reglasAyudasTecladoBusca(form, alias, nombre, regla.seleccion);
        if (!o)
            continue;
        switch (regla.seleccion) {
        case Seleccion::Controles:
            componentes.append(o);
            break;
        case Seleccion::ColumnasDe:
            for (widgets::GridColumn* columna : static_cast<widgets::GridTableView*>(o)->columns())
                componentes.append(columna);
            break;
        default:
            // Only direct children count: a control inside a nested panel needs a rule that names
            // that panel.
            for (QWidget* hijo : o->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (reglasAyudasTecladoSelecciona(regla.seleccion, *hijo))
                    componentes.append(hijo);
            break;
        }
    }
    return componentes;
}

void ReglasAyudasTeclado::Aplica(TfFormBase& form, const QList<Regla>& reglas, const QHash<QString, QObject*>& alias)
{
    for (const Regla& regla : reglas) {
        const QString texto = regla.texto();
        for (QObject* o : Componentes(regla, form, alias))
            form.setAyudaTeclado(o, texto);
    }
}
