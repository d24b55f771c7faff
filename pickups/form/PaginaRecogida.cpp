/*
 * Builds the pickup's main page from lists of named controls, and wires that page to helper
 * objects that hold the rules for addresses, destinations, customer, service, notices, saving and
 * preparing a new pickup. Controls are found again by object name, so the names in the lists are
 * the link between building, enabling and describing them. The constructor makes the widgets and
 * the rule objects that work on them; Crea then registers the toolbar commands and makes the
 * notices, saving and preparation objects. AsignaTablas gives the two data sources their tables.
 * After that HabilitaEdicion decides what may be touched, and CargaDescripciones fills the texts
 * beside the codes. The helpers call each other through lambdas of this page, which is why the
 * order in which they are made matters.
 */
#include "pickups/form/PaginaRecogida.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PistasPanel.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/CamposClienteRecogida.h"
#include "pickups/form/CamposRecogida.h"
#include "pickups/form/DestinosRecogida.h"
#include "pickups/form/EnvioRecogida.h"
#include "pickups/form/EstadosRecogida.h"
#include "pickups/form/DireccionesRecogida.h"
#include "pickups/form/GrabacionRecogida.h"
#include "pickups/form/HojaRecogida.h"
#include "pickups/form/PaginaDatosRecogida.h"
#include "pickups/form/PreparacionRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/ServicioRecogida.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/PaintBox.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

// Each entry gives the object name, then the table field, then the caption. An empty field leaves
// the control out of the binding made here: labels have none, nor do the edCod... edits, whose
// text CargaDescripciones writes. The object names are used again as plain strings across this
// page, so a name changed here alone makes later lookups miss the control, in many places without
// any error.
const QList<CampoRecogida> camposFecha{
    {u"lbCodAgeCargo"_s, {}, u"Age. cargo"_s, true}, {u"bebdCodAgeCargo"_s, u"V_COD_AGE_CARGO"_s}, {u"edCodAgeCargo"_s, {}},
    {u"lbFecRec"_s, {}, u"Fecha recogida"_s}, {u"cdbdeFecRec"_s, u"D_FEC_REC"_s},
    {u"lbFechaServ"_s, {}, u"Fecha servicio"_s}, {u"cdbdeFechaServ"_s, u"D_FEC_SERVICIO"_s},
    {u"lbCodCli"_s, {}, u"Cliente"_s, true}, {u"bebdCodCli"_s, u"V_COD_CLI"_s}, {u"edCodCli"_s, {}},
    {u"lbFechaDoc"_s, {}, u"Fecha doc."_s}, {u"cdbdeFecDoc"_s, {}},
    {u"lbCodCliDep"_s, {}, u"Departamento"_s, true}, {u"bebdCodCliDep"_s, u"V_COD_CLI_DEP"_s}, {u"edCodCliDep"_s, {}},
    {u"lbCodTipoServ"_s, {}, u"T. servicio"_s}, {u"bebdCodTipoServ"_s, u"V_COD_TIPO_SERV"_s}, {u"edCodTipoServ"_s, {}},
    {u"chbInterciudad"_s, {}, u"Interciudad"_s},
};

// The names end in "Ori" because controlesDirecciones composes them from a root and that suffix,
// for example "bebdCP" plus "Ori". A control renamed outside that pattern would drop out of the
// address rules of this side.
const QList<CampoRecogida> camposOrigen{
    {u"lbNomOri"_s, {}, u"Remitente"_s, true}, {u"bebdNomOri"_s, u"V_NOM_ORI"_s}, {u"bCopiarRemitente"_s, {}, u"Copiar"_s},
    {u"lbTlfOri"_s, {}, u"Teléfono"_s}, {u"cdbeTlfOri"_s, u"V_TLF_ORI"_s}, {u"bCopiarTlfOri"_s, {}, u"Copiar"_s},
    {u"lbCPOri"_s, {}, u"C.P."_s, true}, {u"bebdCPOri"_s, u"V_CP_ORI"_s},
    {u"lbPobOri"_s, {}, u"Población"_s}, {u"bebdPobOri"_s, u"V_POB_ORI"_s},
    {u"lbTipoViaOri"_s, {}, u"Tipo vía"_s, true}, {u"cdbeTipoViaOri"_s, u"V_TIPO_VIA_ORI"_s},
    {u"lbDirOri"_s, {}, u"Dirección"_s}, {u"bebdDirOri"_s, u"V_DIR_ORI"_s},
    {u"lbNumOri"_s, {}, u"Número"_s, true}, {u"cdbeNumOri"_s, u"V_NUM_ORI"_s},
    {u"lbPisoOri"_s, {}, u"Piso"_s}, {u"cdbePisoOri"_s, u"V_PISO_ORI"_s},
    {u"lbCodAgeOri"_s, {}, u"Agencia"_s, true}, {u"bebdCodAgeOri"_s, u"V_COD_AGE_ORI"_s}, {u"edCodAgeOri"_s, {}},
    {u"lbEmails"_s, {}, u"Emails avisos"_s, true}, {u"cdbeOriEmails"_s, {}}, {u"bCopiarOriEmalis"_s, {}, u"Copiar"_s},
    {u"bAvisosRem"_s, {}, u"Avisos"_s, true},
};

// The pickup's own destination, bound to the pickup table. Its "Des" names are also composed by
// suffix, and its controls share their place on screen with those of camposDestinos.
const QList<CampoRecogida> camposDestino{
    {u"lbNomDes"_s, {}, u"Destinatario"_s, true}, {u"bebdNomDes"_s, u"V_NOM_DES"_s},
    {u"lbTlfDes"_s, {}, u"Teléfono"_s}, {u"cdbeTlfDes"_s, u"V_TLF_DES"_s}, {u"bCopiarTlfDes"_s, {}, u"Copiar"_s},
    {u"lbCPDes"_s, {}, u"C.P."_s, true}, {u"bebdCPDes"_s, u"V_CP_DES"_s},
    {u"lbPobDes"_s, {}, u"Población"_s}, {u"bebdPobDes"_s, u"V_POB_DES"_s},
    {u"lbTipoViaDes"_s, {}, u"Tipo vía"_s, true}, {u"cdbeTipoViaDes"_s, u"V_TIPO_VIA_DES"_s},
    {u"lbDirDes"_s, {}, u"Dirección"_s}, {u"bebdDirDes"_s, u"V_DIR_DES"_s},
    {u"lbNumDes"_s, {}, u"Número"_s, true}, {u"cdbeNumDes"_s, u"V_NUM_DES"_s},
    {u"lbPisoDes"_s, {}, u"Piso"_s}, {u"cdbePisoDes"_s, u"V_PISO_DES"_s},
    {u"lbCodAgeDes"_s, {}, u"Agencia destino"_s, true}, {u"bebdCodAgeDes"_s, u"V_COD_AGE_DES"_s}, {u"edCodAgeDes"_s, {}},
    {u"lbCodPais"_s, {}, u"País"_s, true}, {u"bebdCodPais"_s, u"V_COD_PAIS"_s}, {u"edCodPais"_s, {}},
    {u"bAvisosDes"_s, {}, u"Avisos"_s, true},
};

// The same address for a further destination. No entry has a field, because these editors do not
// belong to the pickup table: controlesDirecciones and controlesDestinos pass them on, each paired
// with a field, to be linked to the destinations row.
const QList<CampoRecogida> camposDestinos{
    {u"lbNomDesDestinos"_s, {}, u"Destinatario"_s, true}, {u"bebdNomDesDestinos"_s, {}},
    {u"lbTlfDesDestinos"_s, {}, u"Teléfono"_s}, {u"cdbeTlfDesDestinos"_s, {}},
    {u"lbCPDesDestinos"_s, {}, u"C.P."_s, true}, {u"bebdCPDesDestinos"_s, {}},
    {u"lbPobDesDestinos"_s, {}, u"Población"_s}, {u"bebdPobDesDestinos"_s, {}},
    {u"lbTipoViaDesDestinos"_s, {}, u"Tipo vía"_s, true}, {u"cdbeTipoViaDesDestinos"_s, {}},
    {u"lbDirDesDestinos"_s, {}, u"Dirección"_s}, {u"bebdDirDesDestinos"_s, {}},
    {u"lbNumDesDestinos"_s, {}, u"Número"_s, true}, {u"cdbeNumDesDestinos"_s, {}},
    {u"lbPisoDesDestinos"_s, {}, u"Piso"_s}, {u"cdbePisoDesDestinos"_s, {}},
    {u"lbCodAgeDesDestinos"_s, {}, u"Agencia destino"_s, true}, {u"bebdCodAgeDesDestinos"_s, {}}, {u"edCodAgeDesDestinos"_s, {}},
    {u"bebdCodPaisDestinos"_s, {}, {}, true}, {u"edCodPaisDestinos"_s, {}},
};

// The left half of the lower block. cdbeCodEnvDestinos has no field here and stands beside
// cdbeCodEnv for the destinations row; the constructor makes the data link of both read-only where
// there is one.
const QList<CampoRecogida> camposDatosIzq{
    {u"lbObs"_s, {}, u"Observaciones origen"_s, true}, {u"mdbObs"_s, u"V_OBS"_s},
    {u"lbBul"_s, {}, u"Bultos"_s, true}, {u"cdbeBul"_s, u"I_BUL"_s},
    {u"lbPeso"_s, {}, u"Peso"_s}, {u"cedbPeso"_s, u"F_PESO"_s},
    {u"lbReembolso"_s, {}, u"Reembolso"_s, true}, {u"cedbReembolso"_s, u"F_REEMBOLSO"_s},
    {u"lbNumEnvios"_s, {}, u"Num. envíos"_s}, {u"cedbNumEnvios"_s, u"I_NUM_ENVIOS"_s},
    {u"lbCodSalRuta"_s, {}, u"Sal. ruta"_s, true}, {u"bebdCodSalRuta"_s, u"V_COD_SAL_RUTA"_s}, {u"edCodSalRuta"_s, {}},
    {u"lbCodVeh"_s, {}, u"Vehículo"_s, true}, {u"bebdCodVeh"_s, u"V_COD_VEH"_s}, {u"edCodVeh"_s, {}},
    {u"lbCodRep"_s, {}, u"Repartidor"_s, true}, {u"cdbeCodRep"_s, u"V_COD_REP"_s}, {u"edCodRep"_s, {}},
    {u"lbRef"_s, {}, u"Referencia"_s, true}, {u"cdbeRef"_s, u"V_REF"_s}, {u"bCopiarRef"_s, {}, u"Copiar"_s},
    {u"lbCodEnv"_s, {}, u"Envío relacionado"_s, true}, {u"cdbeCodEnv"_s, u"V_COD_ENV"_s}, {u"cdbeCodEnvDestinos"_s, {}},
    {u"chbdbAcuse"_s, u"B_ACUSE"_s, u"Acuse"_s, true}, {u"chbdbRetorno"_s, u"B_RETORNO"_s, u"Retorno"_s},
    {u"chbdbSabado"_s, u"B_SABADO"_s, u"Sábado"_s},
};

// Label, code and description of the charge branch, ruled together. The three branch lists serve
// two purposes, the enabling in HabilitaEdicion and the widgets that receive the branch hint in
// pistaAgencia, so a control added to one of them takes part in both.
const QStringList agenciaCargo{u"lbCodAgeCargo"_s, u"bebdCodAgeCargo"_s, u"edCodAgeCargo"_s};
const QStringList agenciaDestino{u"lbCodAgeDes"_s, u"bebdCodAgeDes"_s, u"edCodAgeDes"_s};
const QStringList agenciaOrigen{u"lbCodAgeOri"_s, u"bebdCodAgeOri"_s, u"edCodAgeOri"_s};
const QStringList tipoServicio{u"lbCodTipoServ"_s, u"bebdCodTipoServ"_s, u"edCodTipoServ"_s, u"chbInterciudad"_s};
// Holds the controls of the pickup and of the destinations row, unlike the destination branch,
// which has one list for each. Both views therefore get the same decision in a single call.
const QStringList salidaRuta{u"lbCodSalRuta"_s, u"bebdCodSalRuta"_s, u"edCodSalRuta"_s, u"bebdCodSalRutaDestinos"_s,
                             u"edCodSalRutaDestinos"_s};
const QStringList agenciaDestinos{u"lbCodAgeDesDestinos"_s, u"bebdCodAgeDesDestinos"_s, u"edCodAgeDesDestinos"_s};

} // namespace

// Names of the recipient's controls, which HabilitaEdicion enables or disables as a block. The
// list is built on the first call and returned by reference after that. lbObsDes and mdbObsDes do
// not come from the lists above; a name without a control is passed over by decideCampo.
const QStringList& PaginaRecogida::BloqueDestinatario()
{
    static const QStringList nombres{u"lbNomDes"_s,     u"bebdNomDes"_s,   u"lbTlfDes"_s,   u"cdbeTlfDes"_s,     u"lbCPDes"_s,
                                     u"bebdCPDes"_s,    u"lbPobDes"_s,     u"bebdPobDes"_s, u"lbDirDes"_s,       u"bebdDirDes"_s,
                                     u"lbTipoViaDes"_s, u"cdbeTipoViaDes"_s, u"lbNumDes"_s, u"cdbeNumDes"_s,     u"lbPisoDes"_s,
                                     u"cdbePisoDes"_s,  u"lbObsDes"_s,     u"mdbObsDes"_s};
    return nombres;
}

// The counterpart for the destinations row. It reaches beyond the address to service, reference,
// packages, weight, amounts, marks and free fields, since a further destination carries its own
// values for these.
const QStringList& PaginaRecogida::BloqueDestinos()
{
    static const QStringList nombres{
        u"lbNomDesDestinos"_s,   u"bebdNomDesDestinos"_s,   u"lbTlfDesDestinos"_s,      u"cdbeTlfDesDestinos"_s,
        u"lbCPDesDestinos"_s,    u"bebdCPDesDestinos"_s,    u"lbPobDesDestinos"_s,      u"bebdPobDesDestinos"_s,
        u"lbDirDesDestinos"_s,   u"bebdDirDesDestinos"_s,   u"lbTipoViaDesDestinos"_s,  u"cdbeTipoViaDesDestinos"_s,
        u"lbNumDesDestinos"_s,   u"cdbeNumDesDestinos"_s,   u"lbPisoDesDestinos"_s,     u"cdbePisoDesDestinos"_s,
        u"mdbObsDesDestinos"_s,  u"bebdCodTipoServDestinos"_s, u"edCodTipoServDestinos"_s, u"cdbeRefDestinos"_s,
        u"cdbeBulDestinos"_s,    u"cedbPesoDestinos"_s,     u"cedbReembolsoDestinos"_s, u"chbdbAcuseDestinos"_s,
        u"chbdbRetornoDestinos"_s, u"chbdbSabadoDestinos"_s, u"cdbeCampo1Destinos"_s,   u"cdbeCampo2Destinos"_s,
        u"cdbeCampo3Destinos"_s, u"mdbCampo4Destinos"_s};
    return nombres;
}

// The order of the body matters. The panels come first because what follows looks their controls
// up by name; the address rules come before the customer and service rules; m_destinos comes after
// both, since its callbacks use m_cliente and m_servicio without testing them. The notices do not
// exist until Crea.
PaginaRecogida::PaginaRecogida(ContextoPagina<RecogidaMostrada>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Recogida"_s, contexto, padre), m_propio(std::move(propio))
{
    // Neither source has a table yet. The editors are bound to the source, so AsignaTablas can
    // hand over the tables later without touching the editors.
    m_fuente = new widgets::DataSource(this);
    m_fuente->setObjectName(u"dsRecogidas"_s);
    m_fuenteRef = new widgets::DataSource(this);
    m_fuenteRef->setObjectName(u"dsRecRef"_s);
    ConBarra({}, {});
    construyeFecha();
    construyeOrigenDestino();
    construyeDatos();
    // A destination's own service type sits in the header: Enter goes on from it into the
    // destination's address, as from the pickup's own.
    if (QWidget* tipo = control(u"bebdCodTipoServDestinos"_s))
        tipo->setProperty(TfFormBase::SiguienteIntroProperty, QVariant::fromValue<QObject*>(control(u"bebdNomDesDestinos"_s)));
    // The second and third references are the references row's (of the opening mode's table).
    for (const auto& [n, campo] : {std::pair{u"cdbeRef2"_s, u"V_REF_2"_s}, std::pair{u"cdbeRef3"_s, u"V_REF_3"_s}})
        if (auto* e = dynamic_cast<widgets::Editor*>(control(n)))
            m_fuenteRef->bind(e, campo);
    // Each item of the destinations row sits where the pickup's own destination shows it.
    for (qsizetype i = 1; i < DestinosRecogida::ControlesPropios().size(); ++i) {
        // The two lists run in parallel: item i of one is the counterpart of item i of the other,
        // so they must keep the same order and the second may not be shorter. Item 0 is left out
        // of the pairing. A pair with one control missing is skipped.
        QWidget* propio = control(DestinosRecogida::ControlesPropios().at(i));
        QWidget* fila = control(DestinosRecogida::ControlesFila().at(i));
        if (propio && fila)
            ComparteLugar(*propio, *fila);
    }
    // The address sides before the customer fields, which show the origin's distance; the
    // notices (made by Crea) take a usual address's defaults and give a kept one its own.
    m_direcciones = new DireccionesRecogida(
        {m_contexto.ventana, m_contexto.modelo, controlesDirecciones(),
         [this] {
             // m_cliente is made further down, in construyeReglasCampos, after this object. A call
             // that arrives while the address rules are still being set up finds it null and does
             // nothing.
             if (m_cliente)
                 m_cliente->CalculaInterciudad();
         },
         [this](bool remitente) {
             // The notices are made in Crea, long after the address rules, so an address loaded
             // before then must pass without them.
             if (m_avisos)
                 m_avisos->CargaAvisosDireccion(remitente);
         },
         [this](bool remitente, bool destinoExtra, TStructCliDirHab& direccion) {
             if (m_avisos)
                 m_avisos->PropuestaDirHab(remitente, destinoExtra, direccion);
         },
         [this](bool origen, const QString& agencia) { origen ? MuestraHintAgenciaOrigen(agencia) : MuestraHintAgenciaDestino(agencia); }},
        this);
    // Adds the remaining fields to the panels and makes m_cliente and m_servicio. It has to run
    // before m_destinos is built below, whose callbacks dereference both.
    construyeReglasCampos();
    auto* pie = new QWidget(this);
    pie->setObjectName(u"pnRecogidaBarra"_s);
    QToolBar* barra = BarraPagina(pie, nombreSistema(Barra),
                                 {{nombreSistema(Nueva), u"Nuevo"_s},
                                  {nombreSistema(Editar), u"Editar"_s},
                                  {nombreSistema(Borrar), u"Borrar"_s},
                                  {nombreSistema(Grabar), u"Grabar"_s},
                                  {nombreSistema(Cancelar), u"Cancelar"_s},
                                  {nombreSistema(Refrescar), u"Refrescar"_s},
                                  {nombreSistema(Imprimir), u"Imprimir hoja de recogida"_s},
                                  {nombreSistema(VerMapaOri), u"Ver Mapa"_s},
                                  {nombreSistema(Copiar), u"Copiar"_s},
                                  {nombreSistema(MarcarRealizada), u"Marcar como realizada"_s},
                                  {nombreSistema(AsignarRep), u"Asignar repartidor"_s},
                                  {nombreSistema(IrEnvioAsoc), u"Ir a envío asociado"_s},
                                  {nombreSistema(GenerarPendientes), u"Generar recogida con destinos pendientes"_s},
                                  {nombreSistema(ImpDestinos), u"Importar destinos"_s},
                                  {nombreSistema(ModifDest), u"Modificaciones de la recogida"_s},
                                  {nombreSistema(DocDigitalizacion), u"Documentos de digitalización"_s},
                                  {nombreSistema(AvisosRemBarra), u"Avisos remitente"_s},
                                  {nombreSistema(AvisosDesBarra), u"Avisos destinatario"_s}});
    // The caption "Ver Mapa" does not tell which address is shown, so the tooltip names the
    // sender.
    Boton(nombreSistema(VerMapaOri))->setToolTip(u"Ver remitente en el mapa"_s);
    Boton(nombreSistema(Copiar))->setToolTip(u"Copiar recogida"_s);
    auto* fila = new QHBoxLayout(pie);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(barra, 1);
    auto* etiqueta = new QLabel(u"Tiene segundas dir."_s, pie);
    etiqueta->setObjectName(nombreSistema(EtiquetaDirecciones));
    auto* direcciones = new QPushButton(u"..."_s, pie);
    direcciones->setObjectName(nombreSistema(VerDirecciones));
    direcciones->setToolTip(u"Ver direcciones"_s);
    fila->addWidget(etiqueta);
    fila->addWidget(direcciones);
    // Position 0 puts the toolbar above the panels already in the layout, although it is built
    // after them. The cast relies on the page's layout being a box layout.
    static_cast<QBoxLayout*>(layout())->insertWidget(0, pie);
    // The destinations row's address editors show with their panel.
    const QWidget* panelDestinos = control(u"pnRecogidaDestinoPosDestinos"_s);
    // Hides each control whose name ends in "Destinos", so that the page starts on the pickup's
    // own destination. Direct children of the row's address panel are left out: that panel is
    // itself hidden, and showing it must bring them back. cdbeCodEnvDestinos, for example, sits in
    // another panel, so it is hidden here one by one and has to be shown one by one.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().endsWith(u"Destinos") && w->parentWidget() != panelDestinos)
            w->setVisible(false);
    // Gives the destinations object the controls of both views and the callbacks for what depends
    // on the destination shown. The guard on m_avisos is needed because it is still null here;
    // m_servicio and m_cliente exist by now and are used directly.
    m_destinos = std::make_unique<DestinosRecogida>(DestinosRecogida::Contexto{
        m_contexto.ventana, recogida(), controlesDestinos(), m_direcciones->FuenteDestinos(),
        [this] {
            if (m_avisos)
                m_avisos->ActualizaIconosAvisos();
        },
        [this] { m_servicio->HabilitaPais(); }, [this] { m_servicio->HabilitaRetorno(); },
        [this] { m_servicio->ConfiguraFranjaHoraria(); }, [this](const QString& agencia) { MuestraHintAgenciaDestino(agencia); },
        [this] { m_cliente->CalculaInterciudad(); }, [this] { decideNavegacion(); },
        [this] { m_contexto.comandos->pulsa(nombreSistema(Nueva)); }});
    // Kept apart from the creation because callbacks may run while it works, and decideNavegacion
    // reads m_destinos. Inside the constructor call the member would still be empty.
    m_destinos->Construye();
    // The generated shipment is the server's to write.
    for (const QString& n : {u"cdbeCodEnv"_s, u"cdbeCodEnvDestinos"_s})
        if (auto* e = dynamic_cast<widgets::Editor*>(control(n)); e && e->dataLink())
            e->dataLink()->setReadOnly(true);
    // Settles the label and button just made: with no pickup loaded both are hidden.
    MuestraSegundasDir();
}

// Finds the controls with these names. A name without a control is dropped, so the result can be
// shorter than the names and its positions then no longer match theirs. Callers may use it as a
// set, not by index.
QList<QWidget*> PaginaRecogida::controles(const QStringList& nombres) const
{
    QList<QWidget*> lista;
    for (const QString& n : nombres)
        if (QWidget* w = control(n))
            lista.append(w);
    return lista;
}

// Gathers for the address rules the three sides they work on: origin, own destination and
// destinations row, plus the customer and charge branch codes. The aggregates are filled by
// position, so the order here must follow the members of Lado and Controles.
DireccionesRecogida::Controles PaginaRecogida::controlesDirecciones() const
{
    // Composes each name from a root and the side's suffix. With s = "DesDestinos" the postcode is
    // "bebdCPDesDestinos" and the branch description "edCodAgeDesDestinos". Branch code and
    // country are passed as full names because they do not exist on each side; an empty name
    // becomes a null pointer.
    const auto lado = [this](const QString& s, const QString& panel, const QString& agencia, const QString& pais) {
        return DireccionesRecogida::Lado{control(panel),
                                         campo<QLineEdit>(u"bebdCP"_s + s),
                                         campo<widgets::ButtonEdit>(u"bebdPob"_s + s),
                                         campo<widgets::ButtonEdit>(u"bebdNom"_s + s),
                                         campo<QLineEdit>(u"bebdDir"_s + s),
                                         campo<QLineEdit>(u"cdbeNum"_s + s),
                                         agencia.isEmpty() ? nullptr : campo<QLineEdit>(agencia),
                                         campo<QLineEdit>(u"edCodAge"_s + s),
                                         pais.isEmpty() ? nullptr : campo<QLineEdit>(pais)};
    };
    // The origin has no country, hence its empty last argument. The destinations row passes no
    // branch code edit but keeps its description edit, which the suffix finds.
    DireccionesRecogida::Controles c{lado(u"Ori"_s, u"pnRecogidaOrigenPos"_s, u"bebdCodAgeOri"_s, {}),
                                     lado(u"Des"_s, u"pnRecogidaDestinoPos"_s, u"bebdCodAgeDes"_s, u"bebdCodPais"_s),
                                     lado(u"DesDestinos"_s, u"pnRecogidaDestinoPosDestinos"_s, {}, u"bebdCodPaisDestinos"_s),
                                     campo<QLineEdit>(u"bebdCodCli"_s),
                                     campo<QLineEdit>(u"bebdCodAgeCargo"_s),
                                     {}};
    // Here a name that has no editor is still appended, with a null pointer beside its field,
    // instead of being dropped as in controles.
    for (const auto& [n, f] : DireccionesRecogida::CamposFila())
        c.enlacesFila.append({dynamic_cast<widgets::Editor*>(control(n)), f});
    return c;
}

// Collects the controls between which the destinations object switches: the view of the pickup's
// own destination and the view of the row, each with its block, its name edit and its code and
// description pairs, besides the navigation buttons.
DestinosRecogida::Controles PaginaRecogida::controlesDestinos() const
{
    const auto boton = [this](const char16_t* n) { return campo<QAbstractButton>(nombreSistema(n)); };
    const auto vista = [this](const QStringList& nombres, const QString& s, const QString& nombre) {
        // A code edit and its description differ just in the prefix: root "CodAgeDes" with suffix
        // "Destinos" gives bebdCodAgeDesDestinos and edCodAgeDesDestinos, and with an empty suffix
        // bebdCodAgeDes and edCodAgeDes. Both views therefore come from the same code.
        const auto codigo = [&](const QString& raiz) {
            return DestinosRecogida::Codigo{campo<QLineEdit>(u"bebd"_s + raiz + s), campo<QLineEdit>(u"ed"_s + raiz + s)};
        };
        return DestinosRecogida::Vista{controles(nombres), control(nombre), codigo(u"CodAgeDes"_s), codigo(u"CodTipoServ"_s),
                                       codigo(u"CodPais"_s), codigo(u"CodSalRuta"_s)};
    };
    DestinosRecogida::Controles c;
    c.bloque = control(u"pnRecogidaOriDest"_s);
    c.navegacion = control(u"pnDestinosNavegacion"_s);
    c.nuevo = boton(DestinosRecogida::Nuevo);
    c.borra = boton(DestinosRecogida::Borra);
    c.primero = boton(DestinosRecogida::Primero);
    c.anterior = boton(DestinosRecogida::Anterior);
    c.siguiente = boton(DestinosRecogida::Siguiente);
    c.ultimo = boton(DestinosRecogida::Ultimo);
    c.propia = vista(DestinosRecogida::ControlesPropios(), {}, u"bebdNomDes"_s);
    c.fila = vista(DestinosRecogida::ControlesFila(), u"Destinos"_s, u"bebdNomDesDestinos"_s);
    c.agenciaFila = controles(DestinosRecogida::AgenciaFila());
    // Missing description edits are skipped here, while the links below keep a null editor in the
    // pair.
    for (const QString& n : DestinosRecogida::DescripcionesFila())
        if (auto* e = campo<QLineEdit>(n))
            c.descripcionesFila.append(e);
    for (const auto& [n, f] : DestinosRecogida::EnlacesFila())
        c.enlacesFila.append({dynamic_cast<widgets::Editor*>(control(n)), f});
    return c;
}

// The base class takes its step first, then the address rules take theirs on the page as the base
// left it.
void PaginaRecogida::PasoMostrar(bool sesionConPerfil)
{
    PaginaFormularioRecogida::PasoMostrar(sesionConPerfil);
    m_direcciones->PasoMostrar();
}

bool PaginaRecogida::TeclaPreviaDirecciones(const QKeyEvent& key)
{
    return m_direcciones->TeclaPrevia(key);
}

void PaginaRecogida::construyeFecha()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"pnRecogidaFecha"_s);
    ConstruyeCampos(*panel, camposFecha, m_fuente);
    layout()->addWidget(panel);
}

// Builds the two address blocks side by side with equal stretch. The destination column holds the
// own address, the row's address and the navigation buttons one below the other. Ajusta later
// fixes the width of the origin, and the destination takes what remains.
void PaginaRecogida::construyeOrigenDestino()
{
    auto* oriDest = new QWidget(this);
    oriDest->setObjectName(u"pnRecogidaOriDest"_s);
    auto* fila = new QHBoxLayout(oriDest);
    fila->setContentsMargins(0, 0, 0, 0);
    // Makes one titled side and returns its column, so that the caller can go on adding panels
    // below the title.
    const auto lado = [&](const QString& nombre, const QString& caja, const QString& titulo, int imagen) {
        auto* panel = new QWidget(oriDest);
        panel->setObjectName(nombre);
        auto* columna = new QVBoxLayout(panel);
        columna->setContentsMargins(0, 0, 0, 0);
        columna->addWidget(CajaTitulo(panel, caja, titulo, imagen));
        fila->addWidget(panel, 1);
        return columna;
    };
    // The column's parent widget is the side's panel, which makes the new panel a child of that
    // side without passing it along as well.
    const auto posiciones = [&](QVBoxLayout* columna, const QString& nombre, const QList<CampoRecogida>& campos) {
        auto* pos = new QWidget(columna->parentWidget());
        pos->setObjectName(nombre);
        ConstruyeCampos(*pos, campos, m_fuente);
        columna->addWidget(pos);
        return pos;
    };
    posiciones(lado(u"pnRecogidaOrigen"_s, u"pbxOrigen"_s, u"Origen"_s, 21), u"pnRecogidaOrigenPos"_s, camposOrigen);
    QVBoxLayout* destino = lado(u"pnRecogidaDestino"_s, u"pbxDestino"_s, u"Destino"_s, 22);
    posiciones(destino, u"pnRecogidaDestinoPos"_s, camposDestino);
    QWidget* destinos = posiciones(destino, u"pnRecogidaDestinoPosDestinos"_s, camposDestinos);
    // The pickup's own destination is the one shown at first. enDestinos in construyeReglasCampos
    // takes the visibility of this panel as the sign that a further destination is on screen, so
    // it must start hidden.
    destinos->setVisible(false);
    auto* navegacion = new QWidget(destino->parentWidget());
    navegacion->setObjectName(u"pnDestinosNavegacion"_s);
    // The buttons are described with the same structure as the fields, but belong to no table,
    // hence the null source.
    ConstruyeCampos(*navegacion,
                    {{u"bPrimeroDestino"_s, {}, u"|<"_s}, {u"bAnteriorDestino"_s, {}, u"<"_s}, {u"bSiguienteDestino"_s, {}, u">"_s},
                     {u"bUltimoDestino"_s, {}, u">|"_s}, {u"bNuevoDestino"_s, {}, u"+"_s}, {u"bBorraDestino"_s, {}, u"-"_s}},
                    nullptr);
    // The destinations are walked and added by keyboard too: Tab reaches their buttons, Space
    // presses; the Enter chain passes over them.
    for (QPushButton* b : navegacion->findChildren<QPushButton*>()) {
        b->setFocusPolicy(Qt::TabFocus);
        b->setProperty(TfFormBase::SoloTabuladorProperty, true);
    }
    destino->addWidget(navegacion);
    layout()->addWidget(oriDest);
}

// Builds the lower block: the left fields and the two sheets. The sheets must exist before the
// weights are set up near the end, because cedbPesoDestinos is not in the left list and the cast
// there is not followed by a null test.
void PaginaRecogida::construyeDatos()
{
    auto* datos = new QWidget(this);
    datos->setObjectName(u"pnRecogidaDatos"_s);
    auto* fila = new QHBoxLayout(datos);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* izq = new QWidget(datos);
    izq->setObjectName(u"pnRecogidaDatosIzq"_s);
    ConstruyeCampos(*izq, camposDatosIzq, m_fuente);
    fila->addWidget(izq, 1);
    m_datos = new QTabWidget(datos);
    m_datos->setObjectName(nombreSistema(PaginasDatos));
    // Tab stops at its tab bar, where the arrows switch between the destination's two sheets.
    m_datos->setFocusPolicy(Qt::TabFocus);
    // This sheet has to be added first: MuestraBotonesReferencia recognises it by index 0.
    auto* destino = new PaginaDatosRecogida(PaginaDatosRecogida::DatosDestino(), m_contexto, m_fuente, m_datos);
    destino->AnadeA(*m_datos);
    auto* adicionales = new PaginaDatosRecogida(PaginaDatosRecogida::DatosAdicionales(), m_contexto, m_fuente, m_datos);
    adicionales->AnadeA(*m_datos);
    fila->addWidget(m_datos, 1);
    // Connected after both sheets are in place, so adding them does not trigger it. The first
    // state of the buttons is set by an explicit call in Crea.
    connect(m_datos, &QTabWidget::currentChanged, this, [this] { MuestraBotonesReferencia(); });
    // The weights are real numbers, not amounts: the form's formats give them no currency.
    for (const QString& n : {u"cedbPeso"_s, u"cedbPesoDestinos"_s})
        static_cast<widgets::CurrencyEdit*>(control(n))->setTag(2);
    layout()->addWidget(datos);
    // The stretch takes the spare height at the end of the layout, so the blocks above are not
    // pulled apart.
    static_cast<QBoxLayout*>(layout())->addStretch();
}

// Registers the commands and makes the objects that need the finished page: notices first, then
// saving, then preparation. Some callbacks of saving use m_preparacion, which is set after them;
// that holds because they read the member when they run, so no such command may be pressed before
// this method ends.
void PaginaRecogida::Crea(ComandosFormulario& comandos)
{
    // Cancelling and refreshing are done by the owner of the page through optional callbacks.
    // Without one, the button does nothing.
    comandos.registra(Boton(nombreSistema(Cancelar)), [this] {
        if (m_propio.cancela)
            m_propio.cancela();
    });
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] {
        if (m_propio.refresca)
            m_propio.refresca();
    });
    // The second-address list is another folder's window.
    comandos.registra(qobject_cast<QPushButton*>(control(nombreSistema(VerDirecciones))), [this] { m_destinos->VerDirecciones(); });
    comandos.abreVentana(nombreSistema(VerDirecciones), u"TfVerSegDir"_s);
    comandos.registra(Boton(nombreSistema(Imprimir)), [this] { HojaRecogida::Imprime(recogida()); });
    comandos.registra(Boton(nombreSistema(VerMapaOri)), [this] { HojaRecogida::VerMapaOri(recogida()); });
    m_destinos->Registra(comandos);
    m_destinos->RegistraBarra(comandos, Boton(nombreSistema(GenerarPendientes)), Boton(nombreSistema(ImpDestinos)),
                              Boton(nombreSistema(ModifDest)));
    // Loading and closing a pickup both bring the page back to the view of its own destination, so
    // a further destination of the previous pickup does not stay on screen. The navigation is
    // decided last because it depends on the rows and on the view just set.
    for (auto senal : {&RecogidaMostrada::cargado, &RecogidaMostrada::cerrado})
        connect(&recogida(), senal, this, [this] {
            m_destinos->MuestraDestinosMultiples(false);
            m_destinos->ConfiguraBotonesDestinos();
            decideNavegacion();
        });
    instalaPistas();
    MuestraBotonesReferencia();
    m_avisos = std::make_unique<AvisosRecogida>(
        AvisosRecogida::Contexto{m_contexto.ventana, recogida(), control(u"pnRecogidaFecha"_s), m_contexto.focoComandos, {},
                                 [this](bool remitente) {
                                     // Chooses the name edit that belongs to the notices: the
                                     // sender's, or for the recipient the row's edit while it is
                                     // on screen and otherwise the pickup's own. It is asked on
                                     // each call because the view can change between two notices.
                                     const QString destinos = u"bebdNomDesDestinos"_s;
                                     QWidget* fila = control(destinos);
                                     if (remitente)
                                         return control(u"bebdNomOri"_s);
                                     return fila && fila->isVisible() ? fila : control(u"bebdNomDes"_s);
                                 }},
        AvisosRecogida::Botones{Boton(nombreSistema(AvisosRemBarra)), Boton(nombreSistema(AvisosDesBarra)),
                                qobject_cast<QAbstractButton*>(control(nombreSistema(AvisosRecogida::PanelRemitente))),
                                qobject_cast<QAbstractButton*>(control(nombreSistema(AvisosDes)))});
    m_avisos->Registra(comandos);
    registraGrabacion(comandos);
    // A second connection to the same signals. Qt runs slots in the order they were connected, so
    // the icons are refreshed after the destination view has been reset above. It cannot move up
    // there without care, since m_avisos did not exist yet.
    for (auto senal : {&RecogidaMostrada::cargado, &RecogidaMostrada::cerrado})
        connect(&recogida(), senal, this, [this] { m_avisos->ActualizaIconosAvisos(); });
    registraReglasCampos(comandos);
    construyePreparacion(comandos);
    // The follow-up of the toolbar; F9 runs "Ir a envío" while its button is visible and enabled.
    comandos.registra(Boton(nombreSistema(MarcarRealizada)), [this] { EstadosRecogida::MarcaRealizada(m_contexto); });
    comandos.registra(Boton(nombreSistema(AsignarRep)), [this] {
        // The chosen driver's name is written straight into the description edit.
        // CargaDescripciones compares the text on screen with the one it last wrote, so a text set
        // here makes it look the code up again.
        EstadosRecogida::AsignaRepartidor(m_contexto, [this](const QString& nombre) {
            if (auto* e = qobject_cast<QLineEdit*>(control(u"edCodRep"_s)))
                e->setText(nombre);
        });
    });
    // Whether several destinations are in use is asked when the button is pressed, not when it is
    // registered, because it changes with each pickup.
    comandos.registra(Boton(nombreSistema(IrEnvioAsoc)), [this] { EnvioRecogida::IrEnvio(m_contexto, m_destinos->DestinosMultiples()); });
    if (QAction* ir = m_contexto.ventana.accion(u"acIrEnvio"_s))
        connect(ir, &QAction::triggered, this, [this] { m_contexto.comandos->pulsa(nombreSistema(IrEnvioAsoc)); });
}

// Fills the callbacks through which a new pickup is prepared and makes the object that runs them.
// Those of m_nuevo are optional and tested one by one; m_cliente, m_avisos, m_direcciones and
// m_destinos are used directly, so this must run after they have been made.
void PaginaRecogida::construyePreparacion(ComandosFormulario& comandos)
{
    // Turns a member function of the customer rules into a callback that takes a table. Both load
    // methods share the signature, so one adapter serves the destination and the origin, in each
    // case with false as second argument.
    const auto cliente = [this](void (CamposClienteRecogida::*carga)(const dataset::MemTable*, bool)) {
        return [this, carga](const dataset::MemTable& t) { (m_cliente.get()->*carga)(&t, false); };
    };
    // Looks the distance edit up on each call. The callbacks below copy this small lambda, so they
    // do not depend on a local of this method after it returns.
    const auto kms = [this] { return qobject_cast<QLineEdit*>(control(nombreSistema(DireccionesRecogida::KmsOrigen))); };
    PreparacionRecogida::Contexto c(recogida());
    // Without a counter from the owner, 0 is returned.
    c.proxContador = [this](const QString& nombre) { return m_nuevo.proxContador ? m_nuevo.proxContador(nombre) : 0; };
    // The focus moves only to a widget that is enabled and visible; otherwise it stays where it
    // is.
    c.preparaBusquedas = [this] {
        if (QWidget* foco = m_contexto.focoComandos; foco && foco->isEnabled() && foco->isVisible())
            foco->setFocus();
    };
    c.abreTablasVacias = [this] {
        if (m_nuevo.abreTablasVacias)
            m_nuevo.abreTablasVacias();
    };
    c.muestraCodigo = [this](const QString& codigo) {
        if (m_nuevo.muestraCodigo)
            m_nuevo.muestraCodigo(codigo);
    };
    c.destinatarioVacio = [this] { return m_cliente->ConfirmaSobrescribirDireccion({}); };
    c.cargaDestinoCliente = cliente(&CamposClienteRecogida::CargaDestinoCliente);
    c.cargaOrigenCliente = cliente(&CamposClienteRecogida::CargaOrigenCliente);
    c.avisosVacios = [this] { return m_avisos->CompruebaAvisosVacios(); };
    c.cargaAvisosCliente = [this](const dataset::MemTable& t) { m_avisos->CargaAvisosCliente(&t, false); };
    c.muestraAutorizacion = [this](bool mostrar) { m_cliente->MuestraAutorizacionCargoCliente(mostrar); };
    c.cierraDetalles = [this] {
        if (m_nuevo.cierraDetalles)
            m_nuevo.cierraDetalles();
    };
    // Refreshes what the new pickup shows: number formats, second addresses and descriptions
    // first, then the owner's own step, and the notice icons at the end, once that step has run.
    c.refresca = [this] {
        MuestraPesoReembolso();
        MuestraSegundasDir();
        CargaDescripciones(false);
        if (m_nuevo.muestraNueva)
            m_nuevo.muestraNueva();
        m_avisos->ActualizaIconosAvisos();
    };
    c.hintsAgencias = [this](const QString& cargo, const QString& origen) {
        MuestraHintAgenciaCargo(cargo);
        MuestraHintAgenciaOrigen(origen);
    };
    // Without a distance edit the text is empty and the setter below does nothing, so the
    // preparation needs no case of its own for it.
    c.textoKms = [kms] { return kms() ? kms()->text() : QString(); };
    c.ponKms = [kms](const QString& texto) {
        if (QLineEdit* e = kms())
            e->setText(texto);
    };
    c.calculaKms = [this] { m_direcciones->CalculaKmsOrigen(); };
    c.muestraDestinosMultiples = [this](bool multiples) { m_destinos->MuestraDestinosMultiples(multiples); };
    c.actualizaDestinos = [this] {
        m_destinos->ConfiguraBotonesDestinos();
        m_destinos->ActualizaContadorDestinos();
    };
    m_preparacion = std::make_unique<PreparacionRecogida>(std::move(c));
    // Other objects start a new pickup by pressing this same button through the command list, so
    // their request also ends in this one call.
    comandos.registra(Boton(nombreSistema(Nueva)), [this] { m_preparacion->Nuevo(); });
}

// Makes the object behind edit, copy, save and delete, and registers those four buttons. Its
// context is filled by position with many callbacks of similar type, so two of them swapped could
// still compile and do the wrong thing.
void PaginaRecogida::registraGrabacion(ComandosFormulario& comandos)
{
    // Returns a callback that moves the focus to a named control, which is looked up when the
    // callback runs. isVisibleTo(this) asks whether the control would be visible with the page
    // shown, so the check does not fail merely because the page itself is hidden at that moment.
    const auto foco = [this](const QString& nombre) {
        return [this, nombre] {
            // What is being typed in the focused editor is committed before the focus moves, and
            // also when the target cannot take the focus.
            widgets::Editor::commitFocused();
            if (QWidget* w = control(nombre); w && w->isEnabled() && w->isVisibleTo(this))
                w->setFocus(Qt::OtherFocusReason);
        };
    };
    const Contexto::Entrada& e = m_propio.entrada;
    m_grabacion = std::make_unique<GrabacionRecogida>(GrabacionRecogida::Contexto{
        recogida(), e.codigoEscrito, foco(u"cdbeBul"_s), e.enfocaCodigo, e.habilitaEdicion, e.muestraRecogida,
        [this] { CargaDescripciones(false, true); }, [this] { m_contexto.comandos->pulsa(nombreSistema(Nueva)); }, e.refrescaTodo,
        m_propio.refresca, e.cierraTablas, e.cierra, e.terminaModal,
        [this](bool visible) {
            if (QWidget* l = control(u"lbCliAutRecASuCar"_s))
                l->setVisible(visible);
        },
        [this](int id) { m_destinos->SeleccionaDestino(id); },
        [](const QString& error) { MuestraErrorRecogida(error, fcdmConsultas->tbConsVarGenNoAdmisionRecogidas); },
        [](const QString& error, int numero) { MuestraErrorDestinoRecogida(error, fcdmConsultas->tbConsVarGenNoAdmisionRecogidas, numero); },
        [this] { m_preparacion->PreparaRejillaBusqueda(); }, [this] { m_preparacion->GuardaValoresIniciales(); },
        [this] { m_destinos->MuestraDestinosMultiples(m_destinos->DestinosMultiples()); }, [this] { m_destinos->NuevoDestino(); },
        [this] {
            // Asks for changed descriptions only, so codes whose lookup has not changed cost no
            // new search. Country and notices follow because they depend on the record now shown.
            CargaDescripciones(false, true);
            m_avisos->ActualizaIconosAvisos();
            m_servicio->HabilitaPais();
        }});
    comandos.registra(Boton(nombreSistema(Editar)), [this] { m_grabacion->Edita(); });
    comandos.registra(Boton(nombreSistema(Copiar)), [this] { m_grabacion->Copia(); });
    comandos.registra(Boton(nombreSistema(Grabar)), [this] { m_grabacion->Graba(); });
    comandos.registra(Boton(nombreSistema(Borrar)), [this] { m_grabacion->Borra(); });
}

// Needs m_preparacion, so it may be called only after Crea.
void PaginaRecogida::RestauraValoresIniciales()
{
    m_preparacion->RestauraValoresIniciales();
}

// The argument is not used; the delete permission alone counts here. HabilitaEdicion decides the
// same button with write permission and edit mode added, so of the two calls the later one stands.
void PaginaRecogida::CompruebaPermisos(bool)
{
    decide(Borrar, recogida().PermisoBorrar());
}

// Hands the current tables to the sources and to the address rules. The reference table is
// requested by its key and passed as a pointer, the main one by address.
void PaginaRecogida::AsignaTablas()
{
    m_fuente->setTable(&recogida().Recogidas());
    m_fuenteRef->setTable(recogida().Tabla(FuenteRecogida::Ref));
    m_direcciones->AsignaTablas();
}

// An option missing from the profile counts as false, so the page then stays hidden.
void PaginaRecogida::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(nombreSistema(Perfil)).value_or(false));
}

// Limits by kind of login. A login that is not a branch loses charge branch, customer and the
// follow-up buttons. The department is judged separately: a customer login may still choose it,
// while a department login may not.
void PaginaRecogida::AjustesTipoLogin()
{
    const bool k = Sucursal();
    habilitaCampos(agenciaCargo, k);
    habilitaCampos({u"lbCodCli"_s, u"bebdCodCli"_s, u"edCodCli"_s}, k);
    habilitaCampos({u"lbCodCliDep"_s, u"bebdCodCliDep"_s, u"edCodCliDep"_s}, SesionActiva.TipoLogin != LoginKind::Department);
    for (const char16_t* b : {MarcarRealizada, AsignarRep, IrEnvioAsoc})
        setVisibleBoton(nombreSistema(b), k);
}

// Enables a control by name and passes over names that have none. This lets the lists of names
// mention controls that are not built.
void PaginaRecogida::decideCampo(const QString& nombre, bool habilitado)
{
    if (QWidget* w = control(nombre))
        w->setEnabled(habilitado);
}

void PaginaRecogida::habilitaCampos(const QStringList& nombres, bool habilitado)
{
    for (const QString& n : nombres)
        decideCampo(n, habilitado);
}

// Decides buttons and fields for edit mode E from permissions, login and kind of pickup. General
// rules come first and narrower ones after them on the same controls, so the last call wins and
// the blocks cannot be reordered freely. In Qt a child of a disabled widget stays disabled, so a
// field enabled here still depends on its panel. m_destinos must exist.
void PaginaRecogida::HabilitaEdicion(bool E)
{
    const RecogidaMostrada& r = recogida();
    const bool w = r.PermisoEscritura();
    const bool b = r.PermisoBorrar();
    const bool k = Sucursal();
    const bool t = r.Tralvo();
    const bool web = r.Web();
    const bool fila = r.Cargado();
    // The panels.
    habilitaCampos({u"pnRecogidaFecha"_s, u"pnRecogidaOriDest"_s, u"pnRecogidaDatosIzq"_s, u"pnDatosDesPos"_s, u"pnDatosAdicDesPos"_s}, E);
    decideCampo(u"cdbeOriEmails"_s, E);
    // The pickup's toolbar and destination buttons.
    decide(Nueva, w && !E);
    decide(Editar, w && !E);
    decide(Borrar, w && !E && b);
    decide(Refrescar, !E);
    decide(Imprimir, !E);
    // Write permission is not enough to mark a pickup as done: the user must be an administrator,
    // or the origin branch must be the session's own.
    decide(MarcarRealizada, w && !E && (Administrador() || r.Propia(u"V_COD_AGE_ORI"_s)));
    decide(AsignarRep, w && !E);
    // Stored instead of applied, because the button also depends on whether the destination shown
    // has a shipment. decideNavegacion joins both conditions, again on each change of destination.
    m_irEnvio = w && !E && !t && !web;
    decide(GenerarPendientes, w && !E);
    setVisibleBoton(nombreSistema(GenerarPendientes), !t && !web);
    // Importing needs a loaded pickup whose charge branch is the session's. With w true and E
    // false but a pickup charged to another branch, the button stays visible and disabled.
    decide(ImpDestinos, w && !E && fila && r.Propia(u"V_COD_AGE_CARGO"_s));
    setVisibleBoton(nombreSistema(ImpDestinos), !t && !web);
    decide(ModifDest, fila);
    decide(DocDigitalizacion, !E && fila);
    decide(VerMapaOri, !E && fila);
    decide(AvisosDesBarra, !t && !web);
    decide(AvisosDes, !t && !web);
    decide(u"bNuevoDestino", E && !t && !web);
    decide(u"bBorraDestino", E && !t && !web);
    // Stored for decideNavegacion, which runs again whenever the destinations change and has no
    // access to t and web.
    m_navegacion = !t && !web;
    decideNavegacion();
    decide(Copiar, w && !E && !t && !web);
    decide(Grabar, E);
    decide(Cancelar, E);
    // The fields.
    habilitaCampos(agenciaCargo, k);
    habilitaCampos(agenciaDestino, k && !t && !web);
    habilitaCampos(tipoServicio, !t && !web);
    habilitaCampos(BloqueDestinatario(), !t && !web);
    habilitaCampos(BloqueDestinos(), !t && !web);
    habilitaCampos(salidaRuta, !t && !web);
    habilitaCampos(agenciaDestinos, k && !t && !web);
    // Must follow the general rule for agenciaDestinos above, which sets the same controls. With
    // several destinations the row's own rule then has the last word.
    if (m_destinos->DestinosMultiples())
        m_destinos->ReglaAgenciaFila();
    decideCampo(u"cdbeOriEmails"_s, !E);
    // The number of shipments is shown just for the two kinds of pickup that are excluded from
    // multiple destinations on this page.
    for (const QString& n : {u"lbNumEnvios"_s, u"cedbNumEnvios"_s})
        if (QWidget* c = control(n))
            c->setVisible(t || web);
    // While editing, the branches are narrowed further. For a branch login inserting in mode
    // moaRecRegNoImp, the charge branch is off and the destination branch on, if t and web are
    // false. Changing an existing pickup leaves both off. Country and return marks are settled by
    // the service rules.
    if (E) {
        Servicio().HabilitaPais();
        Servicio().HabilitaRetorno();
        const bool insercion = r.ModoDatos() == RecogidaMostrada::TModoDatosRecogidas::modRecInsercion;
        habilitaCampos(agenciaCargo, k && insercion && r.ModoApertura() != moaRecRegNoImp);
        habilitaCampos(agenciaDestino, k && insercion && !t && !web);
    }
    // This can be reached before Crea has made the notices, hence the test.
    if (m_avisos)
        m_avisos->ActualizaIconosAvisos();
}

// Picks the first control, in this order, that can really take the focus. When the login has the
// customer disabled, the choice falls to the department. With a further destination on screen its
// service type can take the turn of the hidden own one. Null when none qualifies, which the caller
// must expect.
QWidget* PaginaRecogida::FocoEdicion() const
{
    for (const QString& n : {u"bebdCodCli"_s, u"bebdCodCliDep"_s, u"bebdCodTipoServ"_s, u"bebdCodTipoServDestinos"_s, u"cdbdeFecRec"_s})
        if (QWidget* w = control(n); w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            return w;
    return nullptr;
}

// Writes the description beside each code. vaciar blanks them; soloCambiadas skips those whose
// lookup and text are as last time. Customers and departments need care because they depend on the
// charge branch: for the session's branch the maintenance tables serve, for another branch
// separate query tables are used, filtered by parameters.
void PaginaRecogida::CargaDescripciones(bool vaciar, bool soloCambiadas)
{
    TfcdmConsultas& q = consultas();
    TfcdmMantenimientos& m = mantenimientos();
    const RecogidaMostrada& r = recogida();
    const QString cargo = r.Valor(u"V_COD_AGE_CARGO"_s);
    const bool otraAgencia = cargo != SesionActiva.CodAgencia;
    MemTable* clientes = &m.tbClientes;
    MemTable* departamentos = &m.tbCliDep;
    const QString cliente = r.Valor(u"V_COD_CLI"_s);
    // For a pickup charged to another branch the query tables replace the session's. When blanking
    // nothing is looked up, so the tables are left alone.
    if (!vaciar && otraAgencia) {
        clientes = &q.tbConsClientes;
        // Closes the table only when it holds another branch or no parameter yet. With the session
        // in branch A and the pickup in B, the first load closes it and the search below opens it
        // for B; the next pickup of B finds it open and does not ask the server again.
        if (clientes->param(u"V_COD_AGE"_s) != std::optional(core::Variant(cargo))) {
            clientes->close();
            clientes->setParam(u"V_COD_AGE"_s, cargo);
        }
        departamentos = &q.tbConsCliDep;
        // Departments hang from customer and branch, so a change in either one makes the loaded
        // rows wrong. Both parameters are set before the table is opened again.
        if (departamentos->param(u"V_COD_CLI"_s) != std::optional(core::Variant(cliente))
            || departamentos->param(u"V_COD_AGE"_s) != std::optional(core::Variant(cargo))) {
            departamentos->close();
            departamentos->setParam(u"V_COD_CLI"_s, cliente);
            departamentos->setParam(u"V_COD_AGE"_s, cargo);
        }
    }
    // The edits beside the code fields, found once, each with the field it describes and the
    // table its description comes from.
    using F = Descripcion::Fuente;
    // Filled on the first call and kept, so the controls are not searched by name on each load. An
    // edit not found then stays out for good, so the page must be fully built before the first
    // call.
    if (!m_descripciones) {
        static const std::tuple<const char16_t*, const char16_t*, F> edits[]{
            {u"edCodAgeCargo", u"V_COD_AGE_CARGO", F::Agencias}, {u"edCodTipoServ", u"V_COD_TIPO_SERV", F::TiposServicio},
            {u"edCodCli", u"V_COD_CLI", F::Clientes},             {u"edCodCliDep", u"V_COD_CLI_DEP", F::Departamentos},
            {u"edCodAgeOri", u"V_COD_AGE_ORI", F::Agencias},      {u"edCodAgeDes", u"V_COD_AGE_DES", F::Agencias},
            {u"edCodRep", u"V_COD_REP", F::Repartidores},         {u"edCodVeh", u"V_COD_VEH", F::Vehiculos},
            {u"edCodPais", u"V_COD_PAIS", F::Paises}};
        m_descripciones.emplace();
        for (const auto& [edit, campo, fuente] : edits)
            if (auto* e = qobject_cast<QLineEdit*>(control(QString::fromUtf16(edit))))
                m_descripciones->append({e, QString::fromUtf16(campo), fuente, std::nullopt, {}});
    }
    for (Descripcion& d : *m_descripciones) {
        // Gives the table to search and the field that holds the description, "V_NOM" or "V_DES".
        // The tables for customers and departments are those chosen above. A new source needs its
        // case here, since the end of the lambda is declared unreachable.
        const auto [tabla, resultado] = [&]() -> std::pair<MemTable*, QString> {
            switch (d.fuente) {
            case F::Agencias: return {&q.tbConsAgencias, u"V_NOM"_s};
            case F::TiposServicio: return {&q.tbConsTipoServ, u"V_DES"_s};
            case F::Clientes: return {clientes, u"V_NOM"_s};
            case F::Departamentos: return {departamentos, u"V_NOM"_s};
            case F::Repartidores: return {&m.tbRepartidores, u"V_NOM"_s};
            case F::Vehiculos: return {&q.tbConsVehiculos, u"V_DES"_s};
            case F::Paises: return {&q.tbConsPaises, u"V_NOM"_s};
            }
            Q_UNREACHABLE();
        }();
        // With vaciar the code counts as empty, so no search is made and the edit ends up blank.
        const QString codigo = vaciar ? QString() : r.Valor(d.campo);
        const bool delCliente = tabla == clientes || tabla == departamentos;
        // What the text depends on, used as a key. The customer enters for departments alone,
        // since the same department code can exist under two customers; the branch enters for
        // customers and departments. The open state enters too, so a table opened since then leads
        // to a new search.
        Descripcion::Busqueda busqueda{codigo, tabla, d.fuente == F::Departamentos ? cliente : QString(), delCliente ? cargo : QString(),
                                       tabla->isActive()};
        // The text on screen is compared as well, because others write to these edits, as the
        // driver assignment does. An equal key with a different text is therefore searched again.
        if (soloCambiadas && d.ultima == busqueda && d.cuadro->text() == d.texto)
            continue;
        QString texto;
        // The other branch's customers and departments are fetched for it; the lookups stay as
        // the session opened them.
        if (!codigo.isEmpty() && !tabla->isActive() && otraAgencia && delCliente)
            tabla->open();
        // A closed table leaves the description blank. The session's department table is searched
        // by customer and code. The query table is already limited to one customer and branch, so
        // the code is enough.
        if (!codigo.isEmpty() && tabla->isActive()) {
            if (d.fuente == F::Departamentos && !otraAgencia)
                texto = tabla->lookup(u"V_COD_CLI;V_COD"_s, {core::Variant(cliente), core::Variant(codigo)}, resultado).toString();
            else
                texto = tabla->lookup(u"V_COD"_s, {core::Variant(codigo)}, resultado).toString();
        }
        // Set only when it changes: a line set again lays its text out again.
        if (d.cuadro->text() != texto)
            d.cuadro->setText(texto);
        // The table may have been opened after the key was made. Keeping the old false would make
        // the next comparison differ from the now open table and repeat the search for nothing.
        busqueda.activa = tabla->isActive();
        d.ultima = std::move(busqueda);
        d.texto = std::move(texto);
    }
}

// Sets decimals and display format of weight and cash on delivery. Weight has two decimals and no
// symbol; the amount follows the session's currency. Without a loaded pickup the formats stay as
// they are.
void PaginaRecogida::MuestraPesoReembolso()
{
    if (!recogida().Cargado())
        return;
    const auto formato = [this](const QString& nombre, int decimales, const QString& simbolo) {
        if (auto* e = qobject_cast<widgets::CurrencyEdit*>(control(nombre))) {
            e->setDecimals(decimales);
            e->setDisplayFormat(FormatoImporte(simbolo, SesionActiva.SimboloDelante, decimales));
        }
    };
    formato(u"cedbPeso"_s, 2, {});
    formato(u"cedbReembolso"_s, SesionActiva.DecimalesMoneda, SesionActiva.SimboloMoneda);
    // The row's editors are formatted only when the pickup has further destinations. The table
    // pointer can be null and the table closed, so both are tested before counting.
    const MemTable* destinos = recogida().Destinos();
    if (destinos && destinos->isActive() && destinos->recordCount() > 0) {
        formato(u"cedbPesoDestinos"_s, 2, {});
        formato(u"cedbReembolsoDestinos"_s, SesionActiva.DecimalesMoneda, SesionActiva.SimboloMoneda);
    }
}

// Shows the notice of second addresses and its button only for a loaded pickup whose table of them
// is open and has rows. The label and button are used without a test, so the constructor must have
// made them, as it has by its last line.
void PaginaRecogida::MuestraSegundasDir()
{
    QWidget* etiqueta = control(nombreSistema(EtiquetaDirecciones));
    QWidget* boton = control(nombreSistema(VerDirecciones));
    const MemTable* segundas = recogida().Tablas().tbConsSegDirRec;
    const bool hay = recogida().Cargado() && segundas && segundas->isActive() && segundas->recordCount() > 0;
    etiqueta->setVisible(hay);
    boton->setVisible(hay);
    decide(VerDirecciones, hay);
}

// Obtains the hint text of a branch and passes along the controls that belong to it. The callers
// keep the result in a member, from which the hint panels read it later.
QString PaginaRecogida::pistaAgencia(const QString& codigo, const QStringList& controles)
{
    QList<QWidget*> destinos;
    for (const QString& n : controles)
        if (QWidget* w = control(n))
            destinos.append(w);
    return PistasPanel::PistaAgencia(consultas().tbConsAgencias, codigo, destinos);
}

void PaginaRecogida::MuestraHintAgenciaCargo(const QString& codigo)
{
    m_hintCargo = pistaAgencia(codigo, agenciaCargo);
}

void PaginaRecogida::MuestraHintAgenciaOrigen(const QString& codigo)
{
    m_hintOrigen = pistaAgencia(codigo, agenciaOrigen);
}

void PaginaRecogida::MuestraHintAgenciaDestino(const QString& codigo)
{
    m_hintDestino = pistaAgencia(codigo, agenciaDestino);
}

// Sets up the branch hints and the long remarks. Each branch zone is installed twice, on its own
// panel and on the whole page, while its list of widgets names both.
void PaginaRecogida::instalaPistas()
{
    const auto c = [this](const QString& n) { return QPointer<QWidget>(control(n)); };
    // Captures the address of the member string, not its text, so a hint changed later by
    // MuestraHintAgencia... is the one displayed. The strings must therefore live as long as the
    // panels that read them.
    const auto zona = [&](const QString& lb, const QString& ed, const QString& bebd, const QString* pista,
                          const QList<QPointer<QWidget>>& destinos) {
        return PistasPanel::Zona{c(lb), c(ed), c(bebd), [pista] { return *pista; }, {}, destinos};
    };
    const PistasPanel::Zona cargo = zona(u"lbCodAgeCargo"_s, u"edCodAgeCargo"_s, u"bebdCodAgeCargo"_s, &m_hintCargo,
                                         {this, c(u"pnRecogidaFecha"_s)});
    const PistasPanel::Zona origen = zona(u"lbCodAgeOri"_s, u"edCodAgeOri"_s, u"bebdCodAgeOri"_s, &m_hintOrigen,
                                          {this, c(u"pnRecogidaOrigenPos"_s)});
    const PistasPanel::Zona destino = zona(u"lbCodAgeDes"_s, u"edCodAgeDes"_s, u"bebdCodAgeDes"_s, &m_hintDestino,
                                           {this, c(u"pnRecogidaDestinoPos"_s)});
    new PistasPanel(control(u"pnRecogidaFecha"_s), {cargo});
    new PistasPanel(control(u"pnRecogidaOrigenPos"_s), {origen});
    new PistasPanel(control(u"pnRecogidaDestinoPos"_s), {destino});
    new PistasPanel(this, {destino, origen, cargo});
    // A long remark over its disabled panel.
    const auto observaciones = [&](const QString& panel, const QString& memo) {
        // Held as QPointer because the lambdas run later: if a widget has been destroyed by then,
        // they get null and answer with an empty text or false. The hint appears only when the
        // panel is disabled and the remark is visible and not empty.
        QPointer<QWidget> m = c(memo);
        QPointer<QWidget> p = c(panel);
        new PistasPanel(p, {{m, m, m, [m] {
                                 auto* memo = qobject_cast<QPlainTextEdit*>(m.data());
                                 return memo ? memo->toPlainText() : QString();
                             },
                             [m, p] {
                                 auto* memo = qobject_cast<QPlainTextEdit*>(m.data());
                                 return p && !p->isEnabled() && memo && memo->isVisible() && !memo->toPlainText().isEmpty();
                             },
                             {}}});
    };
    observaciones(u"pnRecogidaDatosIzq"_s, u"mdbObs"_s);
    observaciones(u"pnDatosDesPos"_s, u"mdbObsDes"_s);
}

// The copy buttons of the references go with the destination sheet, index 0. The first one is on
// the left block, outside the sheets, so a sheet change does not hide it by itself and it has to
// be done here.
void PaginaRecogida::MuestraBotonesReferencia()
{
    const bool destino = m_datos && m_datos->currentIndex() == 0;
    for (const QString& n : {u"bCopiarRef"_s, u"bCopiarRef2"_s, u"bCopiarRef3"_s})
        if (QWidget* b = control(n))
            b->setVisible(destino);
}

// The base class handles the event before Ajusta computes from the page's size.
void PaginaRecogida::resizeEvent(QResizeEvent* event)
{
    PaginaFormularioRecogida::resizeEvent(event);
    Ajusta();
}

// Shares out the space by halves. A page 700 high with a bar of 30 and a date panel of 70 gives
// the lower block (700 - 30 - 70) / 2 + 7 = 307, unless its fields need more, and then their
// minimum is used.
void PaginaRecogida::Ajusta()
{
    QWidget* oriDest = control(u"pnRecogidaOriDest"_s);
    // Half the block less 10: a width of 1000 gives 490. A width under 20 would give a negative
    // number, which qMax turns into 0.
    if (QWidget* origen = control(u"pnRecogidaOrigen"_s))
        origen->setFixedWidth(qMax(0, oriDest->width() / 2 - 10));
    QWidget* datos = control(u"pnRecogidaDatos"_s);
    QWidget* fecha = control(u"pnRecogidaFecha"_s);
    QWidget* pie = findChild<QWidget*>(u"pnRecogidaBarra"_s);
    // Never lower than its own fields need: the blocks above keep theirs, the form scrolls.
    datos->setFixedHeight(qMax((height() - pie->height() - fecha->height()) / 2 + 7, datos->minimumSizeHint().height()));
    if (QWidget* izq = control(u"pnRecogidaDatosIzq"_s))
        izq->setFixedWidth(qMax(0, datos->width() / 2 - 10));
}

// Defaulted here and not in the class because destroying a unique_ptr needs the complete type it
// holds, which the includes above provide.
PaginaRecogida::~PaginaRecogida() = default;

// Applies the stored m_navegacion and m_irEnvio together with the state of the destinations. It
// runs after a change of edit mode, of pickup or of destination, and needs m_destinos. Without
// rows, next and last are off even when navigation is allowed, while first and previous follow the
// stored flag alone.
void PaginaRecogida::decideNavegacion()
{
    const bool filas = m_destinos->HayFilas();
    decide(u"bPrimeroDestino", m_navegacion);
    decide(u"bAnteriorDestino", m_navegacion);
    decide(u"bSiguienteDestino", m_navegacion && filas);
    decide(u"bUltimoDestino", m_navegacion && filas);
    // "Ir a envío" follows the destination shown: none without its shipment.
    decide(IrEnvioAsoc, m_irEnvio && !EnvioRecogida::CodigoEnvio(recogida(), m_destinos->DestinosMultiples()).isEmpty());
}

// Completes the date and left panels with the fields of the customer and service rules, then makes
// both objects. Their signals are not connected here but in registraReglasCampos, because the
// callbacks given to m_cliente use m_servicio, which is made after it.
void PaginaRecogida::construyeReglasCampos()
{
    ConstruyeCampos(*control(u"pnRecogidaFecha"_s), CamposClienteRecogida::Campos(), m_fuente);
    ConstruyeCampos(*control(u"pnRecogidaDatosIzq"_s), ServicioRecogida::Campos(), m_fuente);
    // The authorisation label starts hidden. The saving object and the customer rules show it when
    // it applies.
    control(u"lbCliAutRecASuCar"_s)->setVisible(false);
    const auto codigo = [this](const QString& n) { return qobject_cast<widgets::ButtonEdit*>(control(n)); };
    const auto edit = [this](const QString& n) { return qobject_cast<QLineEdit*>(control(n)); };
    const auto etiqueta = [this](const QString& n) { return qobject_cast<QLabel*>(control(n)); };
    const auto importe = [this](const QString& n) { return qobject_cast<widgets::CurrencyEdit*>(control(n)); };
    const auto marca = [this](const QString& n) { return qobject_cast<QCheckBox*>(control(n)); };
    // Tells whether the row's address is the one on screen. Measured relative to the page, so the
    // answer is the same while the page itself is hidden behind another tab.
    const auto enDestinos = [this] {
        const QWidget* destinos = control(u"pnRecogidaDestinoPosDestinos"_s);
        return destinos && destinos->isVisibleTo(this);
    };
    // The controls go in by position. Several neighbours have the same type, such as the branch,
    // customer and department codes, so an exchanged pair would compile and mix their rules.
    m_cliente = std::make_unique<CamposClienteRecogida>(CamposClienteRecogida::Contexto{
        m_contexto.ventana, recogida(),
        {codigo(u"bebdCodAgeCargo"_s), edit(u"edCodAgeCargo"_s), codigo(u"bebdCodCli"_s), edit(u"edCodCli"_s), codigo(u"bebdCodCliDep"_s),
         edit(u"edCodCliDep"_s), codigo(u"bebdCodAgeOri"_s), edit(u"edCodAgeOri"_s), codigo(u"bebdCodAgeDes"_s), edit(u"edCodAgeDes"_s),
         codigo(u"bebdCodAgeDesDestinos"_s), edit(u"edCodAgeDesDestinos"_s), edit(u"edCodPais"_s), edit(u"edCodPaisDestinos"_s),
         edit(u"edKmsCanOri"_s), marca(u"chbInterciudad"_s), etiqueta(u"lbCliAutRecASuCar"_s)},
        enDestinos,
        [this](const dataset::MemTable* origen, bool limpiar) {
            if (m_avisos)
                m_avisos->CargaAvisosCliente(origen, limpiar);
        },
        [this](bool permitida) { m_servicio->setFranjaHorariaCliente(permitida); },
        [this] { m_servicio->ReglaFranjaHoraria(true); },
        [this] { MuestraHintAgenciaCargo(recogida().Valor(u"V_COD_AGE_CARGO"_s)); },
        [this] { MuestraHintAgenciaOrigen(recogida().Valor(u"V_COD_AGE_ORI"_s)); },
        [this] { MuestraHintAgenciaDestino(recogida().Valor(u"V_COD_AGE_DES"_s)); }});
    // The service rules treat both destinations alike, so the controls are composed with an empty
    // suffix or with "Destinos": "edCodTipoServ" and "edCodTipoServDestinos". Where a name has no
    // control, or one of another class, the cast gives null.
    const auto lado = [&](const QString& s) {
        return ServicioRecogida::Lado{codigo(u"bebdCodTipoServ"_s + s), edit(u"edCodTipoServ"_s + s), etiqueta(u"lbCodPais"_s + s),
                                      codigo(u"bebdCodPais"_s + s),     edit(u"edCodPais"_s + s),     edit(u"edCodAgeDes"_s + s),
                                      codigo(u"bebdCodSalRuta"_s + s),  edit(u"edCodSalRuta"_s + s),  marca(u"chbdbRetorno"_s + s),
                                      etiqueta(u"lbFranjaHoraria"_s + s),
                                      qobject_cast<widgets::ImageComboBox*>(control(u"icbdbFranjaHoraria"_s + s)),
                                      importe(u"cedbBaseImp"_s + s),   importe(u"cedbImpuesto"_s + s)};
    };
    // Marks of both views in one list for the service rules. Those not found are left out, so the
    // list holds no null pointers; the amounts below are gathered in the same way.
    QList<QCheckBox*> marcas;
    for (const QString& n : {u"chbdbAcuse"_s, u"chbdbRetorno"_s, u"chbdbGestOri"_s, u"chbdbGestDes"_s, u"chbdbAutKm"_s, u"chbdbSabado"_s,
                             u"chbdbAcuseDestinos"_s, u"chbdbRetornoDestinos"_s, u"chbdbGestDesDestinos"_s, u"chbdbSabadoDestinos"_s})
        if (QCheckBox* c = marca(n))
            marcas.append(c);
    QList<widgets::CurrencyEdit*> importes;
    for (const QString& n : {u"cedbAnticipo"_s, u"cedbValor"_s, u"cedbReembolso"_s, u"cedbPorteDeb"_s, u"cedbCobCli"_s,
                             u"cedbValorDestinos"_s, u"cedbReembolsoDestinos"_s, u"cedbPorteDebDestinos"_s, u"cedbCobCliDestinos"_s})
        if (widgets::CurrencyEdit* e = importe(n))
            importes.append(e);
    m_servicio = std::make_unique<ServicioRecogida>(ServicioRecogida::Contexto{m_contexto.ventana, recogida(), lado({}),
                                                                               lado(u"Destinos"_s), codigo(u"bebdCodVeh"_s),
                                                                               edit(u"edCodVeh"_s), marcas, importes, enDestinos});
    // The carriage forward is the sum of base and tax.
    for (const QString& n : {u"cedbPorteDeb"_s, u"cedbPorteDebDestinos"_s})
        control(n)->setEnabled(false);
}

// Connects the customer and service rules now that both exist, and registers the copy buttons.
// Called from Crea after the notices have been made, so changes of customer can reach them.
void PaginaRecogida::registraReglasCampos(ComandosFormulario& comandos)
{
    m_cliente->Conecta();
    m_servicio->Conecta();
    for (const CamposClienteRecogida::BotonCopiar& b : CamposClienteRecogida::BotonesCopiar()) {
        auto* boton = qobject_cast<QPushButton*>(control(b.boton));
        auto* edit = qobject_cast<QLineEdit*>(control(b.edit));
        // A pair with its button or its edit missing is skipped, which keeps the others working.
        // The lambda holds the plain edit pointer, so the edit must last as long as the command.
        if (!boton || !edit)
            continue;
        boton->setToolTip(b.pista);
        comandos.registra(boton, [edit] { CamposClienteRecogida::Copia(*edit); });
    }
}

} // namespace recogidas
