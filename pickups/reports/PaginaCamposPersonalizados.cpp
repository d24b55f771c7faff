#include "pickups/reports/PaginaCamposPersonalizados.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

constexpr int kFilasCampos = 4;

} // namespace

PaginaCamposPersonalizados::PaginaCamposPersonalizados(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaFiltroRecogidas(u"tsCamposPersonalizados"_s, u"Campos &personalizados"_s, contexto, padre),
      m_nombres({u"Campo pers. 1"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Campo pers. 4"_s})
{
    auto* fila = new QHBoxLayout(this);
    m_rejilla = new QTableWidget(0, 4, this);
    m_rejilla->setObjectName(u"grdFiltroDatos"_s);
    m_rejilla->setHorizontalHeaderLabels({u"Campo"_s, u"Criterio"_s, u"Valor"_s, u"Conexión Lógica"_s});
    m_rejilla->horizontalHeader()->setStretchLastSection(true);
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
    for (int i = 0; i < kFilasCampos; ++i)
        AnadeFila();
}

int PaginaCamposPersonalizados::AnadeFila()
{
    const int fila = m_rejilla->rowCount();
    m_rejilla->insertRow(fila);
    auto* campo = new QComboBox(m_rejilla);
    campo->addItems(m_nombres);
    auto* criterio = new QComboBox(m_rejilla);
    criterio->addItems({u"Contiene:"_s, u"Comienza por:"_s, u"Es igual a:"_s});
    auto* conexion = new QComboBox(m_rejilla);
    conexion->addItems({u"Y"_s, u"O"_s});
    m_rejilla->setCellWidget(fila, 0, campo);
    m_rejilla->setCellWidget(fila, 1, criterio);
    m_rejilla->setItem(fila, 2, new QTableWidgetItem());
    m_rejilla->setCellWidget(fila, 3, conexion);
    return fila;
}

void PaginaCamposPersonalizados::setNombresCampos(const QStringList& nombres, const QString& quinto)
{
    m_nombres = nombres;
    for (int fila = 0; fila < m_rejilla->rowCount(); ++fila) {
        auto* campo = static_cast<QComboBox*>(m_rejilla->cellWidget(fila, 0));
        const int actual = campo->currentIndex();
        campo->clear();
        campo->addItems(nombres);
        campo->setCurrentIndex(qMax(0, actual));
    }
    if (!quinto.isEmpty())
        m_lbCampo5->setText(quinto);
}

QList<QObject*> PaginaCamposPersonalizados::OpcionesPerfil() const
{
    return {m_campo5};
}

void PaginaCamposPersonalizados::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.campos.clear();
    for (int fila = 0; fila < m_rejilla->rowCount(); ++fila) {
        const auto combo = [&](int columna) { return static_cast<QComboBox*>(m_rejilla->cellWidget(fila, columna))->currentIndex(); };
        const QTableWidgetItem* valor = m_rejilla->item(fila, 2);
        filtro.campos.append({combo(0), CriterioCampoRecogidas(combo(1)), valor ? valor->text() : QString(),
                              combo(3) == 1 ? Connector::Or : Connector::And});
    }
    filtro.campo5 = threeWayOf(m_campo5->currentText());
}

void PaginaCamposPersonalizados::AnadeCampos(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    QList<ChainLink> eslabones;
    for (const CampoRecogidas& c : filtro.campos) {
        ChainLink eslabon;
        eslabon.next = c.conexion;
        if (!c.valor.isEmpty() && c.campo >= 0 && c.campo < 4) {
            const QString columna = u"R.V_CAMPO_"_s + QString::number(c.campo + 1);
            switch (c.criterio) {
            case CriterioCampoRecogidas::Contiene: eslabon.condition = querytext::contains(columna, c.valor); break;
            case CriterioCampoRecogidas::ComienzaPor: eslabon.condition = querytext::startsWith(columna, c.valor); break;
            case CriterioCampoRecogidas::EsIgual: eslabon.condition = querytext::equals(columna, c.valor); break;
            }
        }
        eslabones.append(eslabon);
    }
    consulta.addChain(eslabones);
}

void PaginaCamposPersonalizados::AnadeCampo5(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    consulta.addFlag(filtro.campo5, u"R.B_CAMPO_5"_s);
}

} // namespace recogidas
