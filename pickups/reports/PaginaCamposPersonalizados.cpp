/*
 * Lets the report filter by the customer's own fields: a fixed grid for the first four and a box
 * for the fifth. The names shown come from asignaNombresCampos, while the columns are fixed in
 * AnadeCampos. Lee moves the controls' state into the filter, from which the two static steps add
 * their conditions.
 */
#include "pickups/reports/PaginaCamposPersonalizados.h"

#include "framework/forms/RejillaCondiciones.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaCamposPersonalizados::PaginaCamposPersonalizados(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaFiltroRecogidas(u"tsCamposPersonalizados"_s, u"Campos &personalizados"_s, contexto, padre)
{
    auto* fila = new QHBoxLayout(this);
    DisposicionCondiciones disposicion;
    // These captions serve until asignaNombresCampos replaces them with the customer's names.
    disposicion.campos = {u"Campo pers. 1"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Campo pers. 4"_s};
    // The grid has four numbered rows and no navigator, so this page has no delete button to
    // enable or disable, unlike the pages that use the default layout.
    disposicion.filas = 4;
    disposicion.navegador = false;
    disposicion.numerosFila = true;
    m_rejilla = new RejillaCondiciones(u"grdFiltroDatos"_s, disposicion, this);
    fila->addWidget(m_rejilla, 1);
    auto* quinto = new QVBoxLayout;
    m_lbCampo5 = new QLabel(u"Campo pers. 5"_s, this);
    m_lbCampo5->setObjectName(u"lbCampo5"_s);
    m_campo5 = new QComboBox(this);
    m_campo5->setObjectName(u"cbbCampo5"_s);
    m_campo5->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    m_lbCampo5->setBuddy(m_campo5);
    quinto->addWidget(m_lbCampo5);
    quinto->addWidget(m_campo5);
    quinto->addStretch(1);
    fila->addLayout(quinto);
}

void PaginaCamposPersonalizados::asignaNombresCampos(const QStringList& nombres, const QString& quinto)
{
    m_rejilla->setCampos(nombres);
    // An empty name keeps the current caption, so the box is not left without a label.
    if (!quinto.isEmpty())
        m_lbCampo5->setText(quinto);
}

QList<QObject*> PaginaCamposPersonalizados::OpcionesPerfil() const
{
    return {m_campo5};
}

void PaginaCamposPersonalizados::Lee(FiltroInfRecogidas& filtro) const
{
    // Rows are taken as they stand, including those without a value; AnadeCampos sorts that out
    // when the query is built.
    filtro.campos = m_rejilla->Filas();
    filtro.campo5 = threeWayOf(m_campo5->currentText());
}

void PaginaCamposPersonalizados::AnadeCampos(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    // The columns follow the order of the names given to the grid. A row on the second name
    // filters R.V_CAMPO_2 whatever that name says, so names must arrive in field order.
    consulta.addChain(EnlacesCondiciones(filtro.campos, {u"R.V_CAMPO_1"_s, u"R.V_CAMPO_2"_s, u"R.V_CAMPO_3"_s, u"R.V_CAMPO_4"_s}));
}

void PaginaCamposPersonalizados::AnadeCampo5(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    consulta.addFlag(filtro.campo5, u"R.B_CAMPO_5"_s);
}

} // namespace recogidas
