#include "distribution/reports/PaginaEstadoDis.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appListasChequeo.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaEstadoDis::PaginaEstadoDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre)
    : PaginaFormulario(u"tsEstado"_s, u"&Estado"_s, padre), m_contexto(contexto)
{
    auto* rejilla = new QGridLayout(this);
    chbTodosEstados = new QCheckBox(u"Todos"_s, this);
    chbTodosEstados->setObjectName(u"chbTodosEstados"_s);
    chlbEstados = new widgets::CheckList(this);
    chlbEstados->setObjectName(u"chlbEstados"_s);
    chlbEstados->setAllBox(chbTodosEstados);
    chbTodosEstados->setChecked(true);
    chbHayaPasado = new QCheckBox(u"Haya pasado por"_s, this);
    chbHayaPasado->setObjectName(u"chbHayaPasado"_s);
    chbNoHayaPasado = new QCheckBox(u"No haya pasado por"_s, this);
    chbNoHayaPasado->setObjectName(u"chbNoHayaPasado"_s);
    chlbEstadosPaso = new widgets::CheckList(this);
    chlbEstadosPaso->setObjectName(u"chlbEstadosPaso"_s);
    rejilla->addWidget(new QLabel(u"Último estado"_s, this), 0, 0);
    rejilla->addWidget(chbTodosEstados, 1, 0);
    rejilla->addWidget(chlbEstados, 2, 0, 2, 1);
    rejilla->addWidget(chbHayaPasado, 0, 1);
    rejilla->addWidget(chbNoHayaPasado, 1, 1);
    rejilla->addWidget(chlbEstadosPaso, 2, 1, 2, 1);
    // Clicking one unticks the other.
    connect(chbHayaPasado, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            chbNoHayaPasado->setChecked(false);
        HabilitaBotones();
    });
    connect(chbNoHayaPasado, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            chbHayaPasado->setChecked(false);
        HabilitaBotones();
    });
    HabilitaBotones();
}

void PaginaEstadoDis::HabilitaBotones()
{
    chlbEstadosPaso->setEnabled(chbHayaPasado->isChecked() || chbNoHayaPasado->isChecked());
}

void PaginaEstadoDis::Carga()
{
    const QString activos = u"B_ACTIVO <> 0 and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s
                            + querytext::quoted(u"E"_s) + u')';
    chlbEstados->clearItems();
    chlbEstadosPaso->clearItems();
    QStringList codigos;
    CargaListaChequeo(fcdmConsultas->tbConsTipoEstados, *chlbEstados, u"V_COD"_s, u"V_DES"_s, codigos, activos, QString(), QString(),
                      chbTodosEstados->isChecked(), false, 0, false);
    for (int i = 0; i < chlbEstados->itemCount(); ++i)
        chlbEstadosPaso->addItem(chlbEstados->itemCode(i), chlbEstados->itemText(i), false);
    HabilitaBotones();
}

void PaginaEstadoDis::Lee(FiltroInfEnviosDistribucion& filtro) const
{
    filtro.todosEstados = chbTodosEstados->isChecked();
    filtro.estados = chlbEstados->checkedCodes();
    filtro.paso = chbHayaPasado->isChecked()     ? PasoEstadoInfEnviosDis::Haya
                  : chbNoHayaPasado->isChecked() ? PasoEstadoInfEnviosDis::NoHaya
                                                 : PasoEstadoInfEnviosDis::Ninguno;
    filtro.estadosPaso = chlbEstadosPaso->checkedCodes();
}

} // namespace distribucion
