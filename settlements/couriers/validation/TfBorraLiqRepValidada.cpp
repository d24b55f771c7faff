#include "settlements/couriers/validation/TfBorraLiqRepValidada.h"

#include "base/appGlobales.h"
#include "base/appUtilidades.h"
#include "base/gorbSistema.h"
#include "data/TableOperations.h"
#include "data/ServiciosCanalPrincipal.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/BorraLiqRepValidadaLlamada.h"
#include "service/ConsultaLiqRepValidadasLlamada.h"
#include "service/LiqRepValidadaStruct.h"
#include "settlements/couriers/validation/FechasLiqRep.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {



} // namespace

TfBorraLiqRepValidada::TfBorraLiqRepValidada(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fBorraLiqRepValidada"_s);
    setWindowTitle(u"Deshacer validación de liquidación de repartidores"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* cabecera = new QHBoxLayout();
    const FechasLiqRep fechas = CreaFechasLiqRep(contenido, u"&Inicio"_s, u"&Fin"_s);
    cdeFecInicio = fechas.inicio;
    cdeFecFin = fechas.fin;
    cabecera->addWidget(fechas.grupo);
    auto* botones = new QVBoxLayout();
    bAplicar = new QPushButton(u"&Aplicar"_s, contenido);
    bAplicar->setObjectName(u"bAplicar"_s);
    bBorrar = new QPushButton(u"&Borrar"_s, contenido);
    bBorrar->setObjectName(u"bBorrar"_s);
    bCancela = new QPushButton(u"&Cerrar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    for (QPushButton* b : {bAplicar, bBorrar, bCancela})
        botones->addWidget(b);
    botones->addStretch(1);
    cabecera->addLayout(botones);
    cabecera->addStretch(1);
    columna->addLayout(cabecera);

    auto* rejilla = new widgets::Grid(contenido);
    rejilla->setObjectName(u"grFormBase"_s);
    grdFormBase = new widgets::GridTableView;
    grdFormBase->setObjectName(u"grdFormBase"_s);
    rejilla->addLevel(grdFormBase, u"grlFormBase"_s);
    grdFormBase->setTable(&fcdmConsultas->tbConsLiqRepValidada);
    const struct {
        const char16_t* campo;
        const char16_t* titulo;
    } columnas[] = {{u"B_MARCAR", u"Marcar"},
                    {u"V_COD_AGE", u"Código agencia"},
                    {u"V_NOM_AGE", u"Nombre agencia"},
                    {u"V_COD_PROVE", u"Código proveedor"},
                    {u"V_NOM_PROVE", u"Nombre proveedor"},
                    {u"V_COD_REP", u"Código repartidor"},
                    {u"V_NOM_REP", u"Nombre repartidor"},
                    {u"D_FECHA_INI", u"Fecha inicio"},
                    {u"D_FECHA_FIN", u"Fecha fin"}};
    for (const auto& c : columnas) {
        const QString campo = QString::fromUtf16(c.campo);
        grdFormBase->addColumn(u"grdFormBase"_s + campo, campo, QString::fromUtf16(c.titulo), campo.startsWith(u"D_") ? 5 : 0);
    }
    widgets::GridTableView::Options opciones = grdFormBase->options();
    opciones.editing = opciones.appending = opciones.inserting = opciones.deleting = false;
    grdFormBase->setOptions(opciones);
    grdFormBase->setGroupByBoxVisible(false);
    grdFormBase->setCellDoubleClickHandler([this] { EjecutaComando([this] { grdFormBaseCellClick(); }); });
    columna->addWidget(rejilla, 1);
    setContenido(contenido);
    resize(820, 420);

    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bAplicar, [this] { CargaLiqRepValidadas(); });
    comandos->registra(bBorrar, [this] { bBorrarClick(); });
    comandos->registra(bCancela, [this] { reject(); });
}

TfBorraLiqRepValidada::~TfBorraLiqRepValidada()
{
    if (fcdmConsultas)
        fcdmConsultas->tbConsLiqRepValidada.close();
}

void TfBorraLiqRepValidada::FormShow()
{
    TfFormBase::FormShow();
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    cdeFecInicio->setDate(hoy);
    cdeFecFin->setDate(hoy);
    CargaLiqRepValidadas();
    cdeFecInicio->setFocus();
}

void TfBorraLiqRepValidada::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasFechasListas(*this, {nullptr, cdeFecInicio, cdeFecFin}, {});
    setAyudaTeclado(bAplicar, u"[Intro] Aplicar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cerrar"_s);
}

void TfBorraLiqRepValidada::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    bBorrar->setEnabled(DerechoEscrituraLiqRep(*this));
}

bool TfBorraLiqRepValidada::TeclaPrevia(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier && grdFormBase->isAncestorOf(focusWidget())) {
        EjecutaComando([this] { grdFormBaseCellClick(); });
        return true;
    }
    return TfFormBase::TeclaPrevia(key);
}

void TfBorraLiqRepValidada::CargaLiqRepValidadas()
{
    const QString rango = u"Debe indicar un rango de fechas"_s;
    if (!CompruebaValor(cdeFecInicio, rango, true) || !CompruebaValor(cdeFecFin, rango, true))
        return;
    dataset::MemTable& tabla = fcdmConsultas->tbConsLiqRepValidada;
    grdFormBase->beginUpdate();
    const auto suelta = qScopeGuard([this] { grdFormBase->endUpdate(); });
    tabla.close();
    contract::ConsultaLiqRepValidadasPeticion p;
    p.strAgencia = SesionActiva.CodAgencia;
    p.dtFechaIni = *cdeFecInicio->date();
    p.dtFechaFin = *cdeFecFin->date();
    const contract::ConsultaLiqRepValidadasRespuesta r = contract::ConsultaLiqRepValidadas(ServicioConsultasPrincipal(), p);
    CargaTablaDeStream(tabla, r.bConsLiqRepValidadas.value_or(QByteArray()));
}

void TfBorraLiqRepValidada::grdFormBaseCellClick()
{
    dataset::MemTable& tabla = fcdmConsultas->tbConsLiqRepValidada;
    if (tabla.isActive() && !tabla.isEmpty())
        EscribeSinRegistrar(tabla, {u"B_MARCAR"_s}, {core::Variant(!tabla.value(u"B_MARCAR"_s).toBool())});
}

void TfBorraLiqRepValidada::bBorrarClick()
{
    const QString rango = u"Debe indicar un rango de fechas"_s;
    if (!CompruebaValor(cdeFecInicio, rango, true) || !CompruebaValor(cdeFecFin, rango, true))
        return;
    dataset::MemTable& tabla = fcdmConsultas->tbConsLiqRepValidada;
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    if (MuestraMensaje(u"Confirmación"_s,
                       u"Se van a borrar las liquidaciones validadas dentro del rango de fecha indicado. ¿Desea continuar?"_s,
                       MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    contract::BorraLiqRepValidadaPeticion p;
    p.arrLiqRepValidada = LiqRepValidadaStructArray();
    tabla.disableControls();
    for (tabla.first(); !tabla.eof(); tabla.next()) {
        if (!tabla.value(u"B_MARCAR"_s).toBool())
            continue;
        LiqRepValidadaStruct& e = p.arrLiqRepValidada->AddNew();
        e.strCodAge = tabla.value(u"V_COD_AGE"_s).toString();
        e.strCodRep = tabla.value(u"V_COD_REP"_s).toString();
        e.strCodProve = tabla.value(u"V_COD_PROVE"_s).toString();
        e.dtFechaIni = tabla.value(u"D_FECHA_INI"_s).toDateTime();
        e.dtFechaFin = tabla.value(u"D_FECHA_FIN"_s).toDateTime();
    }
    tabla.enableControls();
    if (p.arrLiqRepValidada->Count() == 0) {
        MuestraMensaje(u"Información"_s, u"Debe seleccionar al menos una liquidación"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    const contract::BorraLiqRepValidadaRespuesta r = contract::BorraLiqRepValidada(ServicioMantenimientosPrincipal(), p);
    const bool todas = !r.arrLiqRepValidadaError || r.arrLiqRepValidadaError->Count() == 0;
    MuestraMensaje(u"Información"_s,
                   todas ? u"Proceso finalizado"_s
                         : u"Al menos una de las liquidaciones no han podido ser borradas por estar ya facturada"_s,
                   MB_ICONINFORMATION, MB_OK);
    CargaLiqRepValidadas();
}

void AbreBorraLiqRepValidada(QWidget* padre, const QString& nomMenu, const QString& captionMenu)
{
    std::unique_ptr<TfBorraLiqRepValidada> ventana(TfFormBase::Nuevo<TfBorraLiqRepValidada>(padre));
    ventana->setNomMenu(nomMenu);
    ventana->setCaptionMenu(captionMenu);
    ventana->exec();
}
