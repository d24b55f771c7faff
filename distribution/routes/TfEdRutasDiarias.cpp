/*
 * Edits one daily route and the grid of its vehicles, with rights that depend on the login's side
 * of the route. InicializaFormulario locks the columns of the other side, while CompruebaPermisos
 * governs the accept button and the billing columns. Vehicle changes, typed or made through the
 * mass-edit dialog, stay pending until GrabaRegistro, which checks the remarks, saves the route
 * and then its vehicles. Those are two separate saves, so the route can be stored while its
 * vehicles are refused.
 */
#include "distribution/routes/TfEdRutasDiarias.h"

#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/TfEdicionMasivaRutasVehiculos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/appPerfiles.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridNavigator.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "service/LoginCodes.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString ayudaEdicionRutas = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// The vehicle columns in the grid's order, with their captions; the hidden ones without.
const std::pair<const char16_t*, const char16_t*> columnasVehiculos[] = {
    {u"D_FECHA", nullptr},
    {u"V_COD_RUTA", nullptr},
    {u"I_ID", nullptr},
    {u"V_COD_FACTU", u"Código facturación"},
    {u"V_DES", u"Descripción"},
    {u"V_MATRICULA", u"Matrícula"},
    {u"F_CAPACIDAD", u"Capacidad"},
    {u"V_CONDUCTOR", u"Conductor"},
    {u"V_TLF_CONDUCTOR", u"Teléfono conductor"},
    {u"V_PROVEEDOR", u"Proveedor"},
    {u"F_COSTE", u"Coste"},
    {u"B_ROTULACION", u"Rotulación"},
    {u"B_UNIFORMIDAD", u"Uniformidad"},
    {u"B_NO_VIAJA", u"No viaja"},
    {u"B_DOBLAJE", u"Doblaje"},
    {u"F_CAPACIDAD_SALIDA", u"Capacidad salida"},
    {u"F_CAPACIDAD_LLEGADA", u"Capacidad llegada"},
    {u"V_PRECINTO", u"Precinto"},
    {u"V_COD_USU_ALTA", nullptr},
    {u"D_FEC_HORA_ALTA", nullptr},
    {u"SD_HORA_SAL_PREVISTA", u"Hora salida prevista"},
    {u"SD_HORA_LLEG_PREVISTA", u"Hora llegada prevista"},
    {u"SD_HORA_SALIDA", u"Hora salida"},
    {u"SD_HORA_LLEGADA", u"Hora llegada"},
    {u"V_OBS", u"Observaciones"},
};

QString nombreColumnaVehiculo(const QString& campo)
{
    return u"grdVehiculos"_s + campo;
}

} // namespace

// The vehicle rows come from the maintenance data module, which must exist before the form is
// built.
TfEdRutasDiarias::TfEdRutasDiarias(QWidget* parent) : TfEdBase(parent), m_vehiculos(fcdmMantenimientos->tbRutasVehiculoDiarias)
{
    setObjectName(u"fEdRutasDiarias"_s);
    setWindowTitle(u"Edición rutas diarias"_s);
    setMinimumSize(600, 600);
    resize(900, 600);
    lbCodigo()->setText(u"Ruta"_s);
    dsDADataSource()->bind(cdbeCodigo(), u"V_COD_RUTA"_s);

    auto* columna = new QVBoxLayout(pnDatos());
    auto* form = new QFormLayout;
    cdeFecha = new widgets::DateEdit(pnDatos());
    cdeFecha->setObjectName(u"cdeFecha"_s);
    form->addRow(u"Fecha"_s, cdeFecha);
    edNombre = new widgets::TextEdit(pnDatos());
    edNombre->setObjectName(u"edNombre"_s);
    form->addRow(u"Nombre ruta"_s, edNombre);
    chkCerrada = new widgets::CheckBox(u"Cerrada"_s, pnDatos());
    chkCerrada->setObjectName(u"chkCerrada"_s);
    form->addRow(QString(), chkCerrada);
    columna->addLayout(form);
    dsDADataSource()->bind(cdeFecha, u"D_FECHA"_s);
    dsDADataSource()->bind(edNombre, u"V_NOM"_s);
    dsDADataSource()->bind(chkCerrada, u"B_CERRADA"_s);

    columna->addWidget(PaginaFormulario::CajaTitulo(pnDatos(), u"pbxVehiculos"_s, u"Vehículos"_s));
    auto* grid = new widgets::Grid(pnDatos());
    grid->setObjectName(u"grVehiculos"_s);
    grdVehiculos = new widgets::GridTableView;
    grdVehiculos->setObjectName(u"grdVehiculos"_s);
    grdVehiculos->setTable(&m_vehiculos);
    grid->addLevel(grdVehiculos, u"grlVehiculos"_s);
    columna->addWidget(grid, 1);
    // A field without a caption still gets a column, only hidden: I_ID is added but not shown,
    // V_DES is shown. Code that looks columns up by field, such as InicializaFormulario, relies on
    // all of them being there.
    for (const auto& [campo, titulo] : columnasVehiculos) {
        const QString nombre = QString::fromUtf16(campo);
        widgets::GridColumn* c = grdVehiculos->addColumn(nombreColumnaVehiculo(nombre), nombre, titulo ? QString::fromUtf16(titulo) : QString());
        c->setVisible(titulo != nullptr);
    }
    // Set once: InicializaFormulario passes over this column when it unlocks the others.
    grdVehiculos->columnByField(u"B_DOBLAJE"_s)->setEditable(false);
    ConfiguraRejilla(*grdVehiculos, false, false, false, true);
    auto opciones = grdVehiculos->options();
    // Deletion goes through the navigator's button alone, which refuses other than doubling vehicles.
    opciones.deleting = false;
    grdVehiculos->setOptions(opciones);
    QToolButton* borrar = grdVehiculos->navigator()->button(widgets::GridNavigator::Delete);
    // Removes the button's own click handling, which would delete any row without asking
    // BorraVehiculo. It has to come before the connect below, or it would remove that one as well.
    QObject::disconnect(borrar, nullptr, nullptr, nullptr);
    connect(borrar, &QToolButton::clicked, this, [this] { EjecutaComando([this] { BorraVehiculo(); }); });

    bMasivo = new QPushButton(u"Masivo"_s, pnDatos());
    bMasivo->setObjectName(u"bMasivo"_s);
    columna->addWidget(bMasivo, 0, Qt::AlignLeft);
    connect(bMasivo, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bMasivoClick(); }); });
}

TfEdRutasDiarias::~TfEdRutasDiarias()
{
    // The grid is a child widget that Qt deletes only after this destructor, so the view lets go
    // of the data module's table first.
    grdVehiculos->setTable(nullptr);
}

rutasdiarias::Lado TfEdRutasDiarias::Lado() const
{
    const dataset::MemTable* ruta = tabla();
    // Without an open route both branches count as empty, so an administrator keeps that side and
    // a login with a branch code gets Otro.
    if (!ruta || !ruta->isActive())
        return rutasdiarias::LadoRuta({}, {}, SesionActiva.CodAgencia, SesionActiva.TipoUsuario);
    return rutasdiarias::LadoRuta(ruta->value(u"V_COD_AGE_ORI"_s).toString(), ruta->value(u"V_COD_AGE_DES"_s).toString(),
                                  SesionActiva.CodAgencia, SesionActiva.TipoUsuario);
}

bool TfEdRutasDiarias::AdmRutas()
{
    // The right is denied when there is no client data module or the profile does not hold the
    // option.
    return fClientDataModule && OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"AdmRutas"_s).value_or(false);
}

// A closed route binds everyone but administrators.
bool TfEdRutasDiarias::cerradaParaUsuario() const
{
    return tabla() && tabla()->value(u"B_CERRADA"_s).toBool() && SesionActiva.TipoUsuario != contract::UserType::Admin;
}

void TfEdRutasDiarias::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    setAyudaTeclado(chkCerrada, ayudaEdicionRutas);
    setAyudaTeclado(grdVehiculos, ayudaEdicionRutas);
    // The status bar shows the help of the grid that holds the focus.
    setAyudaTeclado(findChild<widgets::Grid*>(u"grVehiculos"_s), ayudaEdicionRutas);
}

void TfEdRutasDiarias::ajustaBarras()
{
    TfEdBase::ajustaBarras();
    // Hidden after the base call, so that its own adjustment cannot show the two bars again.
    barBotones()->setVisible(false);
    barCambioRegistro()->setVisible(false);
}

void TfEdRutasDiarias::CompruebaPermisos()
{
    TfEdBase::CompruebaPermisos();
    // Accepting needs all three: a route not closed to this user, a profile, and the right "LE" in
    // it.
    bAcepta()->setEnabled(!cerradaParaUsuario() && TienePerfil() && DerechoPerfil() == u"LE"_s);
    const bool admRutas = AdmRutas();
    // The billing code and cost are shown only with the option that also lets a mass edit write
    // them, so both places follow the same right.
    for (const QString& campo : {u"V_COD_FACTU"_s, u"F_COSTE"_s})
        grdVehiculos->columnByField(campo)->setVisible(admRutas);
}

void TfEdRutasDiarias::RegistraDetalles()
{
    TfEdBase::RegistraDetalles();
    const dataset::MemTable* ruta = tabla();
    // The date and code are read once, at this call. Without a table the key is made of empty
    // values.
    AnadeDetalle(&m_vehiculos, {u"D_FECHA"_s, u"V_COD_RUTA"_s},
                 {ruta ? ruta->value(u"D_FECHA"_s) : core::Variant(), ruta ? ruta->value(u"V_COD_RUTA"_s) : core::Variant()});
}

void TfEdRutasDiarias::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    QStringList bloqueadas{u"V_COD_USU_ALTA"_s, u"D_FEC_HORA_ALTA"_s};
    chkCerrada->setEnabled(true);
    // Every column is unlocked first, because the locks of an earlier call would otherwise remain
    // when the next route puts the login on another side.
    for (const auto& [campo, titulo] : columnasVehiculos)
        if (QString::fromUtf16(campo) != u"B_DOBLAJE") {
            grdVehiculos->columnByField(QString::fromUtf16(campo))->setEditable(true);
            grdVehiculos->columnByField(QString::fromUtf16(campo))->setFocusable(true);
        }
    // On a route closed to the user the locks of the side are not added; there it is the disabled
    // accept button that stops the changes.
    if (!cerradaParaUsuario()) {
        const rutasdiarias::Lado lado = Lado();
        if (lado == rutasdiarias::Lado::Origen || lado == rutasdiarias::Lado::Destino)
            chkCerrada->setEnabled(false);
        bloqueadas += rutasdiarias::ColumnasBloqueadas(lado);
    }
    // A locked column takes neither typing nor the focus.
    for (const QString& campo : std::as_const(bloqueadas)) {
        grdVehiculos->columnByField(campo)->setEditable(false);
        grdVehiculos->columnByField(campo)->setFocusable(false);
    }
    guardaValoresIniciales();
}

// Acts on the current vehicle and refuses it unless it is marked as doubling, in which case the
// navigator's own delete does the work.
void TfEdRutasDiarias::BorraVehiculo()
{
    if (!m_vehiculos.isActive() || m_vehiculos.isEmpty())
        return;
    if (!m_vehiculos.value(u"B_DOBLAJE"_s).toBool()) {
        MuestraMensaje(u"Información"_s, u"Solo se pueden borrar los vehiculos con doblaje"_s, MB_ICONQUESTION, MB_OK);
        return;
    }
    grdVehiculos->navigator()->run(widgets::GridNavigator::Delete);
}

void TfEdRutasDiarias::bMasivoClick()
{
    if (!m_vehiculos.isActive() || m_vehiculos.isEmpty())
        return;
    // A row still being typed is posted first, because the mass edit walks the whole table and
    // edits row by row.
    if (m_vehiculos.state() != dataset::MemTable::State::Browse)
        m_vehiculos.post();
    // The dialog is built on first use and kept for the next ones.
    if (!m_masiva) {
        m_masiva.reset(new TfEdicionMasivaRutasVehiculos(m_vehiculos, this));
        m_masiva->setNomMenu(NomMenu());
        m_masiva->setCaptionMenu(CaptionMenu());
        m_masiva->Crea();
    }
    // Set before each run, since the kept dialog may have last served a route with another side.
    m_masiva->setLado(Lado(), AdmRutas());
    m_masiva->exec();
}

// Everything that can be checked locally comes before the first save, so a wrong variable or a
// missing remark leaves both route and vehicles unsent.
bool TfEdRutasDiarias::GrabaRegistro()
{
    if (m_vehiculos.isActive() && m_vehiculos.state() != dataset::MemTable::State::Browse)
        m_vehiculos.post();
    dataset::MemTable& variables = fcdmConsultas->tbConsVarGen;
    if (!variables.isActive())
        variables.open();
    const core::Variant variable = datamodule::generalVariable(variables, u"MinMaxReqObs"_s);
    // An empty variable becomes 0 minutes, which turns the remarks check off; a text such as "abc"
    // gives no value and stops the save below.
    const std::optional<int> minutos =
        rutasdiarias::MinutosObservaciones(variable.isEmpty() ? std::nullopt : std::optional<QString>(variable.toString()));
    if (!minutos) {
        MuestraMensaje(u"Error"_s, u"La variable general \"MinMaxReqObs\" no es un número entero de minutos: %1"_s.arg(variable.toString()),
                       MB_ICONINFORMATION, MB_OK);
        return false;
    }
    const bool administrador = SesionActiva.TipoUsuario == contract::UserType::Admin;
    // Remarks are asked only of the destination branch and of administrators. With a limit of 15,
    // a vehicle 20 minutes late without remarks stops the save, and one 15 minutes late does not.
    if ((administrador || tabla()->value(u"V_COD_AGE_DES"_s).toString() == SesionActiva.CodAgencia) && *minutos != 0
        && m_vehiculos.isActive()) {
        const QString lista = rutasdiarias::VehiculosSinObservaciones(m_vehiculos, *minutos);
        if (!lista.isEmpty()) {
            MuestraMensaje(u"Error"_s, u"Debe indicar observaciones para los siguientes vehiculos: %1"_s.arg(lista), MB_ICONINFORMATION, MB_OK);
            return false;
        }
    }
    // The route goes first; if it is not saved, the vehicles are not sent and stay pending.
    if (!TfEdBase::GrabaRegistro())
        return false;
    // The vehicles take the date and code shown in the window, so that they carry the key of the
    // route just saved. A blank date is passed as an empty value.
    AsignaValoresCampos(m_vehiculos, {u"D_FECHA"_s, u"V_COD_RUTA"_s}, {cdeFecha->date() ? core::Variant(*cdeFecha->date()) : core::Variant(),
                                                                        cdbeCodigo()->text()});
    const ResultadoGrabacion vehiculos = GrabaTablaConResultado(m_vehiculos);
    if (vehiculos == ResultadoGrabacion::Grabada)
        return true;
    // The route is stored already: show the vehicles as the server keeps them, after saying that
    // those were refused (a lost answer was told already).
    if (vehiculos == ResultadoGrabacion::Rechazada)
        MuestraMensaje(u"Información"_s, u"Los datos de la ruta se han guardado, pero no los de sus vehículos. Se muestran los vehículos guardados."_s,
                       MB_ICONINFORMATION, MB_OK);
    // Drops the refused changes, closes the table and opens it again through its registered
    // detail, which carries the route's key. The vehicle data typed since the last save is lost
    // here.
    CancelaTabla(m_vehiculos);
    m_vehiculos.close();
    for (const TDetalle& detalle : Detalles())
        if (detalle.TablaDetalle == &m_vehiculos)
            AbreDetalle(detalle);
    // The vehicle rows have just been replaced, so the initial values are taken again, as
    // InicializaFormulario does after loading.
    guardaValoresIniciales();
    // False although the route is stored, because the vehicles were not saved with it.
    return false;
}

void TfEdRutasDiarias::CancelaCambios()
{
    TfEdBase::CancelaCambios();
    // The base call does not replace this step: the vehicles' pending changes are cancelled
    // separately.
    CancelaTabla(m_vehiculos);
}

bool TfEdRutasDiarias::HayCambios()
{
    // Pending vehicle rows count as changes even when no field of the route was touched.
    return TfEdBase::HayCambios() || m_vehiculos.hasChanges();
}
