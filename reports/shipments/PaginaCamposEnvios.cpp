/*
 * Lays out the custom-field filter page, with a conditions grid for the first four fields and a
 * separate three-way choice for the fifth. The constructor gives provisional captions, Muestra
 * replaces them from the shipment preferences, and Campo5 reads the choice back.
 */
#include "reports/shipments/PaginaCamposEnvios.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/appTitulosCampos.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

PaginaCamposEnvios::PaginaCamposEnvios(QWidget* padre) : QWidget(padre)
{
    setObjectName(u"tsCamposPersonalizados"_s);
    auto* fila = new QHBoxLayout(this);
    DisposicionCondiciones disposicion;
    disposicion.campos = {u"Campo pers. 1"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Campo pers. 4"_s};
    m_rejilla = new RejillaCondiciones(u"grdFiltroDatos"_s, disposicion, this);
    fila->addWidget(m_rejilla, 1);
    // Created without a parent; addLayout below makes fila its owner.
    auto* quinto = new QVBoxLayout;
    m_lbCampo5 = new QLabel(u"Campo pers. 5"_s, this);
    m_lbCampo5->setObjectName(u"lbCampo5"_s);
    m_campo5 = new QComboBox(this);
    m_campo5->setObjectName(u"cbbCampo5"_s);
    // Campo5 passes the visible text to threeWayOf, so these captions must stay ones it
    // recognises.
    m_campo5->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    m_lbCampo5->setBuddy(m_campo5);
    quinto->addWidget(m_lbCampo5);
    quinto->addWidget(m_campo5);
    quinto->addStretch(1);
    fila->addLayout(quinto);
}

void PaginaCamposEnvios::Muestra()
{
    dataset::MemTable& preferencias = fcdmMantenimientos->tbPrefEnvios;
    m_rejilla->setCampos(ListaCamposPersonalizados(preferencias));
    // Only the fifth field's label is passed, as the grid got its titles just above.
    TitulosControlesEnvio(nullptr, nullptr, nullptr, nullptr, m_lbCampo5, nullptr, nullptr, nullptr, nullptr);
}

ThreeWay PaginaCamposEnvios::Campo5() const
{
    return threeWayOf(m_campo5->currentText());
}

} // namespace informes
