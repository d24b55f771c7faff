/*
 * Filters the pickup validation by the customer's own fields. Unlike a page that writes at each
 * change, this one leaves the model alone until Escribe is called, so that call must come before
 * the fragment is built from the settings. PasoMostrar puts the customer's names on the controls,
 * and the static steps turn the stored settings into conditions.
 */
#include "pickups/reports/PaginaCamposValRec.h"

#include "data/QueryFragment.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RejillaCondiciones.h"
#include "framework/forms/appTitulosCampos.h"
#include "pickups/reports/ModeloInfRecCli.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaCamposValRec::PaginaCamposValRec(ContextoPagina<ModeloInfRecCli> contexto, QWidget* padre)
    : PaginaFormulario(u"tsCamposPers"_s, u"Campos personalizados"_s, padre), PaginaValRec(contexto)
{
    auto* fila = new QHBoxLayout(this);
    auto* campo5 = new QVBoxLayout;
    m_lbCampo5 = new QLabel(u"Campo pers. 5"_s, this);
    m_lbCampo5->setObjectName(u"lbCampo5"_s);
    m_cbbCampo5 = new QComboBox(this);
    m_cbbCampo5->setObjectName(u"cbbCampo5"_s);
    m_cbbCampo5->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    m_lbCampo5->setBuddy(m_cbbCampo5);
    campo5->addWidget(m_lbCampo5);
    campo5->addWidget(m_cbbCampo5);
    campo5->addStretch(1);
    fila->addLayout(campo5);
    m_condiciones = new RejillaCondiciones(u"grdFiltroDatos"_s, this);
    fila->addWidget(m_condiciones, 1);
}

void PaginaCamposValRec::Crea(ComandosFormulario& comandos)
{
    PaginaFormulario::Crea(comandos);
    m_condiciones->RegistraComandos(comandos);
    // A grid change only updates the delete button here; the rows reach the model through Escribe.
    connect(m_condiciones, &RejillaCondiciones::cambiada, this, [this] { HabilitaBotones(); });
    // Sets the button's first state, as no change signal has arrived yet.
    HabilitaBotones();
}

void PaginaCamposValRec::HabilitaBotones()
{
    // Deleting needs a row, so an empty grid disables the button and the first row added enables
    // it again.
    m_condiciones->BotonBorrar()->setEnabled(m_condiciones->NumFilas() > 0);
}

QStringList PaginaCamposValRec::BotonesReglas() const
{
    return {m_condiciones->BotonBorrar()->objectName()};
}

void PaginaCamposValRec::Escribe() const
{
    // This is a reference to the model's own settings, so the assignments below take effect at
    // once and leave the other pages' settings untouched. No signal follows them.
    FiltroInfRecCli& f = m_contexto.modelo.Filtro();
    f.condiciones = m_condiciones->Filas();
    // The box is read by its text, so its three captions must match what threeWayOf expects.
    f.campo5 = threeWayOf(m_cbbCampo5->currentText());
}

void PaginaCamposValRec::PasoMostrar()
{
    TitulosControlesRecogida(nullptr, nullptr, nullptr, nullptr, m_lbCampo5, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The whole field list is replaced, so showing the page again does not pile up names.
    m_condiciones->setCampos(ListaCamposPersonalizados(fcdmMantenimientos->tbPrefRecogidas));
}

void PaginaCamposValRec::AnadeCondiciones(QueryFragment& consulta, const FiltroInfRecCli& f)
{
    // Positions link names to columns: the third name offered filters R.V_CAMPO_3. The list loaded
    // in PasoMostrar must keep that order.
    consulta.addChain(EnlacesCondiciones(f.condiciones, {u"R.V_CAMPO_1"_s, u"R.V_CAMPO_2"_s, u"R.V_CAMPO_3"_s, u"R.V_CAMPO_4"_s}));
}

void PaginaCamposValRec::AnadeCampo5(QueryFragment& consulta, const FiltroInfRecCli& f)
{
    consulta.addThreeWay(f.campo5, u"(R.B_CAMPO_5 = 1)"_s, u"(R.B_CAMPO_5 = 0)"_s);
}

} // namespace recogidas
