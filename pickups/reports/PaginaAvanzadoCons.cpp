/*
 * Holds the advanced conditions of the pickup search and turns them into query steps. Each change
 * of the grid, the box or the fifth field goes through Escribe into the model, which then signals
 * it. Crea gives the grid its fixed fields, and Muestra adds the customer's names at each showing.
 * The static steps read the filter alone, and IncluyeFechasAgencias tells the caller whether the
 * date and agency steps apply.
 */
#include "pickups/reports/PaginaAvanzadoCons.h"

#include "data/QueryFragment.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RejillaCondiciones.h"
#include "framework/forms/appTitulosCampos.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaAvanzadoCons::PaginaAvanzadoCons(ContextoPagina<ModeloConsRecogidas> contexto, QWidget* padre)
    : PaginaFormulario(u"pnFiltroAvanzado"_s, u" Filtro avanzado "_s, padre), m_contexto(contexto)
{
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    auto* avanzado = new QGroupBox(Caption(), this);
    avanzado->setObjectName(u"gbFiltroAvanzado"_s);
    columna->addWidget(avanzado);
    auto* lv = new QVBoxLayout(avanzado);
    m_condiciones = new RejillaCondiciones(u"grdFiltroDatos"_s, avanzado);
    lv->addWidget(m_condiciones, 1);
    m_incluir = new QCheckBox(u"Incluir rango de fechas y filtro de agencias"_s, avanzado);
    m_incluir->setObjectName(u"chbIncluirFechasAgencias"_s);
    // Set before the signals are connected, so this does not write to the model while the fifth
    // field's box does not exist yet.
    m_incluir->setChecked(true);
    lv->addWidget(m_incluir);
    auto* campo5 = new QHBoxLayout;
    m_lbCampo5 = new QLabel(u"Campo pers. 5"_s, avanzado);
    m_lbCampo5->setObjectName(u"lbCampo5"_s);
    m_cbbCampo5 = new QComboBox(avanzado);
    m_cbbCampo5->setObjectName(u"cbbCampo5"_s);
    m_cbbCampo5->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    m_lbCampo5->setBuddy(m_cbbCampo5);
    campo5->addWidget(m_lbCampo5);
    // The box stands 10 pixels to the right of its label.
    campo5->addSpacing(10);
    campo5->addWidget(m_cbbCampo5);
    campo5->addStretch(1);
    lv->addLayout(campo5);
    // A change in the grid can alter the number of rows as well as their values, so the delete
    // button is updated along with the model.
    connect(m_condiciones, &RejillaCondiciones::cambiada, this, [this] {
        Escribe();
        HabilitaBotones();
    });
    connect(m_incluir, &QCheckBox::toggled, this, &PaginaAvanzadoCons::Escribe);
    connect(m_cbbCampo5, &QComboBox::currentIndexChanged, this, &PaginaAvanzadoCons::Escribe);
    // Gives the model the controls' starting values, since no signal has carried them there yet.
    Escribe();
}

void PaginaAvanzadoCons::Crea(ComandosFormulario& comandos)
{
    PaginaFormulario::Crea(comandos);
    // A new condition row starts with the first field, "Contiene:" and "Y".
    m_condiciones->setCampos(CamposFijosConsRecogidas());
    m_condiciones->RegistraComandos(comandos);
    HabilitaBotones();
}

void PaginaAvanzadoCons::Muestra()
{
    // The first showing finds the ten fixed fields and appends four names, giving 14. A later one
    // cuts the last four, back to 10, and appends the current names. Mostrado must therefore stay
    // false until the first showing is done: set earlier, it would cut four fixed fields and leave
    // six.
    QStringList campos = m_condiciones->Campos();
    if (m_contexto.modelo.Mostrado())
        campos = campos.mid(0, qMax(0, int(campos.size()) - 4));
    // The custom names go last because a field's position selects its column in
    // ColumnasConsRecogidas: position 10, counted from 0, is R.V_CAMPO_1.
    campos += ListaCamposPersonalizados(fcdmMantenimientos->tbPrefRecogidas);
    m_condiciones->setCampos(campos);
    // Only the fifth field's label is passed; the other titles have no control on this page.
    TitulosControlesRecogida(nullptr, nullptr, nullptr, nullptr, m_lbCampo5, nullptr, nullptr, nullptr, nullptr, nullptr);
    HabilitaBotones();
}

void PaginaAvanzadoCons::HabilitaBotones()
{
    m_condiciones->BotonBorrar()->setEnabled(m_condiciones->NumFilas() > 0);
}

QStringList PaginaAvanzadoCons::BotonesReglas() const
{
    return {m_condiciones->BotonBorrar()->objectName()};
}

void PaginaAvanzadoCons::Escribe()
{
    m_contexto.modelo.Escribe([this](FiltroConsRecogidas& f) {
        f.condiciones = m_condiciones->Filas();
        f.incluirFechasAgencias = m_incluir->isChecked();
        // The choice is read from the visible text, not the index, so the captions added in the
        // constructor must stay ones that threeWayOf recognises.
        f.campo5 = threeWayOf(m_cbbCampo5->currentText());
    });
}

bool PaginaAvanzadoCons::IncluyeFechasAgencias(const FiltroConsRecogidas& filtro)
{
    // Without rows the box has no effect: even unticked, the date and agency steps run. With one
    // row and the box unticked they are left out, and the conditions search alone.
    return filtro.condiciones.isEmpty() || filtro.incluirFechasAgencias;
}

void PaginaAvanzadoCons::AnadeCondiciones(QueryFragment& consulta, const FiltroConsRecogidas& filtro)
{
    if (!filtro.condiciones.isEmpty())
        consulta.addChain(EnlacesCondiciones(filtro.condiciones, ColumnasConsRecogidas()));
}

void PaginaAvanzadoCons::AnadeCampo5(QueryFragment& consulta, const FiltroConsRecogidas& filtro)
{
    consulta.addThreeWay(filtro.campo5, u"(R.B_CAMPO_5 = 1)"_s, u"(R.B_CAMPO_5 = 0)"_s);
}

} // namespace recogidas
