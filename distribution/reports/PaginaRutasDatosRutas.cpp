#include "distribution/reports/PaginaRutasDatosRutas.h"

#include "data/TfcdmConsultas.h"
#include "base/appListasChequeo.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

namespace {

// The items of both groups in the order All, Yes, No.
ThreeWay opcionDatosRutas(const widgets::RadioGroup& grupo)
{
    switch (grupo.itemIndex()) {
    case 1:
        return ThreeWay::Yes;
    case 2:
        return ThreeWay::No;
    default:
        return ThreeWay::All;
    }
}

widgets::RadioGroup* grupoDatosRutas(const QString& nombre, const QString& titulo, std::initializer_list<QString> items, QWidget* padre)
{
    auto* grupo = new widgets::RadioGroup(titulo, padre);
    grupo->setObjectName(nombre);
    grupo->setColumns(int(items.size()));
    for (const QString& item : items) {
        const int indice = grupo->addItem(item);
        grupo->button(indice)->setObjectName(nombre + QString::number(indice));
    }
    grupo->setItemIndex(0);
    return grupo;
}

} // namespace

PaginaRutasDatosRutas::PaginaRutasDatosRutas(ContextoPagina<ModeloInfConsDatosRutas> contexto, QWidget* padre)
    : PaginaFormulario(u"tsRutas"_s, u"&Rutas"_s, padre), m_contexto(contexto)
{
    auto* rejilla = new QGridLayout(this);
    chbTodas = new QCheckBox(u"Todas"_s, this);
    chbTodas->setObjectName(u"chbTodas"_s);
    chlbCodRutas = new widgets::CheckList(this);
    chlbCodRutas->setObjectName(u"chlbCodRutas"_s);
    chlbCodRutas->setAllBox(chbTodas);
    chbTodas->setChecked(true);
    rgDoblaje = grupoDatosRutas(u"rgDoblaje"_s, u" Doblaje "_s, {u"Todos"_s, u"Sí"_s, u"No"_s}, this);
    rgPlataformas = grupoDatosRutas(u"rgPlataformas"_s, u" Plataformas "_s, {u"Todas"_s, u"Salida"_s, u"Llegada"_s}, this);
    rejilla->addWidget(chbTodas, 0, 0);
    rejilla->addWidget(chlbCodRutas, 1, 0, 2, 1);
    rejilla->addWidget(rgDoblaje, 1, 1);
    rejilla->addWidget(rgPlataformas, 2, 1);
    rejilla->setColumnStretch(0, 1);
    rejilla->setRowStretch(2, 1);
}

void PaginaRutasDatosRutas::Carga()
{
    chlbCodRutas->clearItems();
    QStringList codigos;
    CargaListaChequeo(fcdmConsultas->tbConsRutas, *chlbCodRutas, u"V_COD"_s, u"V_NOM"_s, codigos, QString(), QString(), QString(),
                      chbTodas->isChecked(), false, 0, false);
}

void PaginaRutasDatosRutas::Lee(FiltroInfConsDatosRutas& filtro) const
{
    filtro.todasRutas = chbTodas->isChecked();
    filtro.rutas = chlbCodRutas->checkedCodes();
    filtro.doblaje = opcionDatosRutas(*rgDoblaje);
    filtro.plataformas = opcionDatosRutas(*rgPlataformas);
}

} // namespace distribucion
