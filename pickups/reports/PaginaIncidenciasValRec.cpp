/*
 * Shows three check boxes beside a list of incident types and turns them into one SQL condition on
 * a pickup's incidents. Toggling a box runs HabilitaBotones, which enables or disables the list.
 * Escribe copies the boxes into the model's filter, and the static AnadeIncidencias builds the
 * condition from such a filter alone, without touching the widgets.
 */
#include "pickups/reports/PaginaIncidenciasValRec.h"

#include "data/QueryFragment.h"
#include "pickups/reports/ModeloInfRecCli.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

// The subquery is left without its closing parenthesis so that conditions can be appended; whoever
// uses it must add the ")". The enclosing query must supply the alias R.
const QString kExisteIncidenciaValRec = u"exists (select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC"_s;

} // namespace

PaginaIncidenciasValRec::PaginaIncidenciasValRec(ContextoPagina<ModeloInfRecCli> contexto, std::function<void(PaginaListaConTodos&)> carga,
                                                 QWidget* padre)
    : PaginaListaValRec(kListaTiposIncValRec, contexto, std::move(carga), padre)
{
    auto* cajas = new QVBoxLayout;
    const auto caja = [this, cajas](const QString& nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(nombre);
        c->setChecked(true);
        cajas->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { HabilitaBotones(); });
        return c;
    };
    m_sin = caja(u"chbSinInc"_s, u"Sin incidencias"_s);
    m_resueltas = caja(u"chbIncResueltas"_s, u"Con incidencias resueltas"_s);
    m_sinResolver = caja(u"chbIncSinResolver"_s, u"Con incidencias sin resolver"_s);
    cajas->addStretch(1);
    Fila().insertLayout(0, cajas);
    HabilitaBotones();
}

void PaginaIncidenciasValRec::HabilitaBotones()
{
    ListaTodas().asignaHabilitada(m_resueltas->isChecked() || m_sinResolver->isChecked());
}

void PaginaIncidenciasValRec::Escribe() const
{
    PaginaListaValRec::Escribe();
    FiltroInfRecCli& f = m_contexto.modelo.Filtro();
    f.sinIncidencias = m_sin->isChecked();
    f.incResueltas = m_resueltas->isChecked();
    f.incSinResolver = m_sinResolver->isChecked();
}

void PaginaIncidenciasValRec::AnadeIncidencias(QueryFragment& consulta, const FiltroInfRecCli& f)
{
    // With all three checked the type ticks are ignored as well, so an empty type list is no error
    // then.
    const int marcadas = int(f.sinIncidencias) + int(f.incResueltas) + int(f.incSinResolver);
    if (marcadas == 0 || marcadas == 3)
        return;
    QString parte;
    if (f.sinIncidencias)
        parte = u"not "_s + kExisteIncidenciaValRec + u")"_s;
    if (f.incResueltas || f.incSinResolver) {
        QString existe = kExisteIncidenciaValRec;
        // Both kinds together need no condition on the state; one alone adds its own, 1 for
        // resolved and 0 for unresolved.
        if (f.incResueltas != f.incSinResolver)
            existe += f.incResueltas ? u" and INCI.B_RESUELTA = 1"_s : u" and INCI.B_RESUELTA = 0"_s;
        if (!f.tiposInc.todos) {
            if (f.tiposInc.codigos.isEmpty()) {
                // Fails even when "Sin incidencias" is also checked, and leaves before any
                // condition is added.
                consulta.fail(kListaTiposIncValRec.falta.toString());
                return;
            }
            existe += u" and "_s + querytext::equalsAny(kListaTiposIncValRec.columna.toString(), f.tiposInc.codigos);
        }
        existe += u")"_s;
        // "Sin incidencias" plus resolved, with all types, gives: not exists (...) or exists (...
        // and INCI.B_RESUELTA = 1).
        parte = parte.isEmpty() ? existe : parte + u" or "_s + existe;
    }
    // The outer parentheses keep an inner "or" from regrouping with the query's other conditions.
    consulta.add(u"("_s + parte + u")"_s);
}

} // namespace recogidas
