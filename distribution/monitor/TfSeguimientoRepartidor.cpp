#include "distribution/monitor/TfSeguimientoRepartidor.h"

#include "data/TfcdmConsultas.h"
#include "distribution/monitor/DireccionesMapaRep.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/appUtilidades.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TimeEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

constexpr int puntosRutaSeguimiento = 10;

// A time of day on 1900-01-01, as the route query takes its hours.
core::DateTime horaBaseSeguimiento(const widgets::TimeEdit& hora)
{
    return core::DateTime(core::DateTime::fromDate(QDate(1900, 1, 1)).days() + hora.value().days() - hora.value().datePart().days());
}

} // namespace

TfSeguimientoRepartidor::TfSeguimientoRepartidor(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fSeguimientoRepartidor"_s);
    setWindowTitle(u"Seguimiento de repartidor"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    lbRepartidor = new QLabel(contenido);
    lbRepartidor->setObjectName(u"lbRepartidor"_s);
    QFont negrita = lbRepartidor->font();
    negrita.setBold(true);
    lbRepartidor->setFont(negrita);
    columna->addWidget(lbRepartidor);
    auto* fila = new QHBoxLayout;
    cdeFecha = new widgets::DateEdit(contenido);
    cdeFecha->setObjectName(u"cdeFecha"_s);
    teDesde = new widgets::TimeEdit(contenido);
    teDesde->setObjectName(u"teDesde"_s);
    teHasta = new widgets::TimeEdit(contenido);
    teHasta->setObjectName(u"teHasta"_s);
    for (widgets::TimeEdit* hora : {teDesde, teHasta})
        hora->setDisplayFormat(u"hh:mm"_s);
    for (const auto& [texto, control] : {std::pair<QString, QWidget*>{u"Fecha"_s, cdeFecha}, std::pair<QString, QWidget*>{u"Desde"_s, teDesde},
                                         std::pair<QString, QWidget*>{u"Hasta"_s, teHasta}}) {
        auto* etiqueta = new QLabel(texto, contenido);
        etiqueta->setBuddy(control);
        fila->addWidget(etiqueta);
        fila->addWidget(control);
    }
    bbtnVer = new QPushButton(u"Ver"_s, contenido);
    bbtnVer->setObjectName(u"bbtnVer"_s);
    fila->addWidget(bbtnVer);
    fila->addStretch(1);
    columna->addLayout(fila);

    grSeguimiento = new widgets::Grid(contenido);
    grSeguimiento->setObjectName(u"grSeguimiento"_s);
    grdSeguimiento = new widgets::GridTableView;
    grdSeguimiento->setObjectName(u"grdSeguimiento"_s);
    grSeguimiento->addLevel(grdSeguimiento, u"grlSeguimiento"_s);
    columna->addWidget(grSeguimiento, 1);
    setContenido(contenido);
    resize(520, 480);

    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bbtnVer, [this] { bbtnVerClick(); });
    connect(grdSeguimiento->site(), &QAbstractItemView::clicked, this, [this] { grdSeguimientoClick(); });
}

void TfSeguimientoRepartidor::Muestra(const TfFormBase& dueno, int seleccionados, const QString& codigo, const QString& nombre)
{
    if (seleccionados != 1) {
        MuestraMensaje(rsgError, seleccionados == 0 ? u"Debe seleccionar al menos un repartidor"_s : u"Debe seleccionar un solo repartidor"_s,
                       MB_ICONINFORMATION, MB_OK);
        return;
    }
    AbreModalRegistrada(u"TfSeguimientoRepartidor"_s, dueno, [&](const VentanaAbierta& v) {
        v.asigna(props::CodRepartidor, codigo);
        v.asigna(props::NomRepartidor, nombre);
        v.asigna(props::Agencia, SesionActiva.CodAgencia);
    });
}

void TfSeguimientoRepartidor::FormCreate()
{
    TfFormBase::FormCreate();
    MemTable& ruta = fcdmConsultas->tbConsRepRutaGPS;
    grdSeguimiento->setTable(&ruta);
    for (const auto& [campo, titulo] : {std::pair{u"D_FEC_HORA"_s, u"Fecha / hora"_s}, std::pair{u"V_LATITUD"_s, u"Latitud"_s},
                                        std::pair{u"V_LONGITUD"_s, u"Longitud"_s}})
        grdSeguimiento->addColumn(u"grdSeguimiento"_s + campo, campo, titulo);
    grdSeguimiento->setFooterSummary(grdSeguimiento->columnByField(u"D_FEC_HORA"_s), widgets::SummaryKind::Count, u"0"_s);
    ConfiguraRejilla(*grdSeguimiento, true, false, true, false);
    teDesde->setValue(core::DateTime(0));
    teHasta->setValue(core::DateTime(core::DateTime::fromParts(1899, 12, 30, 23, 59)->days()));
}

void TfSeguimientoRepartidor::FormShow()
{
    TfFormBase::FormShow();
    lbRepartidor->setText(u"Repartidor: %1"_s.arg(CodRepartidor + u' ' + NomRepartidor));
    if (!cdeFecha->date())
        cdeFecha->setDate(core::DateTime::today());
    cdeFecha->focusTarget()->setFocus(Qt::OtherFocusReason);
}

void TfSeguimientoRepartidor::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = rsTeclasCerrarNavega.text();
    setAyudaTeclado(cdeFecha, rsTeclasFecha.text() + u", "_s + navega);
    for (QWidget* hora : {teDesde, teHasta})
        setAyudaTeclado(hora, navega);
    setAyudaTeclado(bbtnVer, u"[Intro] Ver"_s);
}

void TfSeguimientoRepartidor::grdSeguimientoClick()
{
    const QList<int> seleccionadas = grdSeguimiento->selectedRows();
    m_ultimaFila = seleccionadas.isEmpty() ? grdSeguimiento->focusedRow() : seleccionadas.front();
}

void TfSeguimientoRepartidor::bbtnVerClick()
{
    cdeFecha->acceptText();
    if (!CompruebaValor(cdeFecha, u"Debe indicar una fecha correcta"_s, true))
        return;
    const bool continua = m_ultimaFila >= 0 && !grdSeguimiento->selectedRows().isEmpty();
    const int inicio = continua ? m_ultimaFila + 1 : 0;
    MemTable& ruta = fcdmConsultas->tbConsRepRutaGPS;
    ruta.close();
    ruta.setParam(u"V_COD_REP"_s, CodRepartidor);
    ruta.setParam(u"V_COD_AGE"_s, Agencia);
    ruta.setParam(u"D_FECHA"_s, cdeFecha->date()->datePart());
    ruta.setParam(u"D_HORA_INI"_s, horaBaseSeguimiento(*teDesde));
    ruta.setParam(u"D_HORA_FIN"_s, horaBaseSeguimiento(*teHasta));
    ruta.open();
    QString marcadores;
    const widgets::GridColumn* fecha = grdSeguimiento->columnByField(u"D_FEC_HORA"_s);
    const widgets::GridColumn* latitud = grdSeguimiento->columnByField(u"V_LATITUD"_s);
    const widgets::GridColumn* longitud = grdSeguimiento->columnByField(u"V_LONGITUD"_s);
    for (int fila = inicio; fila < grdSeguimiento->rowCount() && fila < inicio + puntosRutaSeguimiento; ++fila) {
        grdSeguimiento->setFocusedRow(fila);
        const QString lat = grdSeguimiento->cellValue(fila, latitud).toString();
        const QString lon = grdSeguimiento->cellValue(fila, longitud).toString();
        // A row without a usable position still takes one of the ten places.
        if (CoordenadaMapa(lat) && CoordenadaMapa(lon))
            marcadores += MarcadorRuta(FechaHoraMapa(grdSeguimiento->cellValue(fila, fecha)), lat, lon);
    }
    if (ruta.isEmpty()) {
        MuestraMensaje(rsgError, u"No existen localizaciones en el rango aplicado"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    const std::optional<QString> base = BaseMapas(fcdmConsultas->tbConsVarGen);
    if (!base)
        return;
    if (const std::optional<QString> direccion = DireccionRutaRep(*base, marcadores))
        AbreURL(*direccion);
}
