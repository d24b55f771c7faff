/*
 * Runs the edit window of one distribution route: header fields bound to the base form's record,
 * plus three detail pages that each work on a table of their own. InicializaFormulario hands the
 * freshly loaded tables to m_ruta as the starting point; GrabaRegistro later posts the header,
 * flushes the pages, stamps the route's key on their rows and lets m_ruta send the request through
 * the callbacks in m_grabacion. The pages are hooked to their tables with Engancha once the window
 * shows, and released with Restaura during the key rewrite, on closing and on destruction.
 */
#include "distribution/routes/TfEdRutasDistribucion.h"

#include "data/AppComCanales.h"
#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/AgenciaRutasDis.h"
#include "distribution/routes/PaginaRutaDisCP.h"
#include "distribution/routes/PaginaRutaDisRep.h"
#include "distribution/routes/PaginaRutaDisTipoServ.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ReglasCampos.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Adapts EjecutaLista to the callback the detail pages take. The two empty lists are the ones
// beCodGrupoRutaDisLista uses to fill an unbound description edit; a page passes only table
// fields, so it has none to fill.
bool EligeEnListaRutasDis(const QString& clase, MemTable& destino, const QStringList& origen, const QStringList& campos)
{
    return reglascampos::EjecutaLista(clase, &destino, origen, campos, {}, {}, QString(), QString(), true);
}

} // namespace

TfEdRutasDistribucion::TfEdRutasDistribucion(QWidget* parent) : TfEdBase(parent), m_ruta(*fcdmMantenimientos, *fcdmConsultas)
{
    setObjectName(u"fEdRutasDistribucion"_s);
    setWindowTitle(u"Creación/edición de rutas de distribución"_s);
    resize(640, 520);
    lbCodigo()->setText(u"Código"_s);
    auto* columna = new QVBoxLayout(pnDatos());
    auto* form = new QFormLayout;
    edDescripcion = new widgets::TextEdit(pnDatos());
    edDescripcion->setObjectName(u"edDescripcion"_s);
    form->addRow(u"Descripción"_s, edDescripcion);
    edDescripcion2 = new widgets::TextEdit(pnDatos());
    edDescripcion2->setObjectName(u"edDescripcion2"_s);
    form->addRow(u"Descripción 2"_s, edDescripcion2);
    auto* grupo = new QHBoxLayout;
    beCodGrupoRutaDis = new widgets::ButtonEdit(pnDatos());
    beCodGrupoRutaDis->setObjectName(u"beCodGrupoRutaDis"_s);
    beCodGrupoRutaDis->addButton(QIcon(), u"Buscar grupo de distribución"_s);
    edDesGrupoRutaDis = new QLineEdit(pnDatos());
    edDesGrupoRutaDis->setObjectName(u"edDesGrupoRutaDis"_s);
    edDesGrupoRutaDis->setReadOnly(true);
    edDesGrupoRutaDis->setFocusPolicy(Qt::NoFocus);
    grupo->addWidget(beCodGrupoRutaDis);
    grupo->addWidget(edDesGrupoRutaDis, 1);
    form->addRow(u"Cód. grupo de distribución"_s, grupo);
    chkAsignacionAutomatica = new widgets::CheckBox(u"Asignación automática"_s, pnDatos());
    chkAsignacionAutomatica->setObjectName(u"chkAsignacionAutomatica"_s);
    form->addRow(QString(), chkAsignacionAutomatica);
    icbAplicable = new widgets::ImageComboBox(pnDatos());
    icbAplicable->setObjectName(u"icbAplicable"_s);
    icbAplicable->setItems({{u"A"_s, u"Ambos"_s}, {u"E"_s, u"Envíos"_s}, {u"R"_s, u"Recogidas"_s}});
    form->addRow(u"Aplicable a"_s, icbAplicable);
    columna->addLayout(form);

    pcDetalles = new QTabWidget(pnDatos());
    pcDetalles->setObjectName(u"pcDetalles"_s);
    columna->addWidget(pcDetalles, 1);
    // One picker serves the three pages. m_contexto refers to this window and to m_ruta, so the
    // pages must not outlive either; as descendants of the window they go when its widgets are
    // destroyed.
    const distribucion::PaginaDetalleRutaDis::Contexto lista{EligeEnListaRutasDis};
    m_cp = new distribucion::PaginaRutaDisCP(m_contexto, m_ruta.Mantenimientos().tbRutasDisCP, lista, pcDetalles);
    m_tipos = new distribucion::PaginaRutaDisTipoServ(m_contexto, m_ruta.Mantenimientos().tbRutasDisTipoServ,
                                                      m_ruta.Consultas().tbConsTipoServ, lista, pcDetalles);
    m_reps = new distribucion::PaginaRutaDisRep(m_contexto, m_ruta.Mantenimientos().tbRutasDisRep, m_ruta.Consultas().tbConsRepartidores,
                                                lista, pcDetalles);
    // paginas() reads m_cp, m_tipos and m_reps, so this loop has to stay below the three
    // constructions above.
    for (distribucion::PaginaDetalleRutaDis* p : paginas())
        p->AnadeA(*pcDetalles);
    // The signal carries the tab being entered, not the one left, so pending rows are flushed on
    // all three pages. It is connected after the tabs are added because QTabWidget also emits
    // currentChanged when its first tab goes in.
    connect(pcDetalles, &QTabWidget::currentChanged, this, [this] {
        EjecutaComando([this] {
            for (distribucion::PaginaDetalleRutaDis* p : paginas())
                p->GrabaPendiente();
        });
    });

    // From here on the record holds the header values, and Peticion reads them there. The group's
    // description has no binding: MuestraGrupo and the group lookups fill it.
    dsDADataSource()->bind(cdbeCodigo(), u"V_COD"_s);
    dsDADataSource()->bind(edDescripcion, u"V_DES"_s);
    dsDADataSource()->bind(edDescripcion2, u"V_DES_2"_s);
    dsDADataSource()->bind(beCodGrupoRutaDis, u"V_COD_GRUPO_RUTA_DIS"_s);
    dsDADataSource()->bind(chkAsignacionAutomatica, u"B_ASIGNACION_AUTOMATICA"_s);
    dsDADataSource()->bind(icbAplicable, u"V_APLICABLE"_s);
    reglascampos::ConectaCodigo(*this, *beCodGrupoRutaDis, [this] { beCodGrupoRutaDisExit(); }, [this] { beCodGrupoRutaDisLista(); });

    // Three outcomes: the server's answer is returned, an exception raised before the request can
    // have left is rethrown, and a failure after that point gives an empty result once the user
    // has been warned. A plain error in the last case would invite a second save of a route that
    // may already exist.
    m_grabacion.envia = [](const PeticionRutaDistribucion& p, QList<RangoCPRuta>& conflictos) -> std::optional<int> {
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        // Sent once: after a failure that may have come when the request had left, the server may
        // have saved the route.
        const TfClientDataModule::SinReenvio sinReenvio(*fClientDataModule);
        try {
            return RutaDistribucionMostrada::Envia(*fClientDataModule->ServicioMantenimientos(), p, conflictos);
        } catch (const std::exception& e) {
            if (!TfClientDataModule::PeticionPudoLlegar(e))
                throw;
        }
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle la ruta de distribución: no se sabe si se ha "
                       u"grabado.\nBúsquela antes de volver a grabarla; los datos tecleados se conservan."_s,
                       MB_ICONWARNING, MB_OK);
        // No value stands for "unknown" and stays distinct from any number the server can answer.
        return std::nullopt;
    };
    // An answer other than Yes counts as a refusal.
    m_grabacion.pregunta = [](const QString& texto) {
        return MuestraMensaje(u"Confirmación"_s, texto, MB_ICONQUESTION, MB_YESNO) == IDYES;
    };
    m_grabacion.informa = [](const QString& texto) { MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK); };
}

// A window can be destroyed without passing through done, so the hooks are released here too.
// After a normal close this is a second call, which Restaura has to tolerate. The pages still
// exist at this point, since child widgets are deleted later, by the base destructor.
TfEdRutasDistribucion::~TfEdRutasDistribucion()
{
    for (distribucion::PaginaDetalleRutaDis* p : paginas())
        p->Restaura();
}

// The pointers are set in the constructor and stay the same afterwards; the order here is also the
// order of the tabs.
QList<distribucion::PaginaDetalleRutaDis*> TfEdRutasDistribucion::paginas() const
{
    return {m_cp, m_tipos, m_reps};
}

void TfEdRutasDistribucion::FormCreate()
{
    // The tabs' grids first: the base's create step gives them their key help.
    m_comandos = new ComandosFormulario(this);
    for (distribucion::PaginaDetalleRutaDis* p : paginas())
        p->Crea(*m_comandos);
    TfEdBase::FormCreate();
}

void TfEdRutasDistribucion::FormShow()
{
    // The group lookup must be open before MuestraGrupo searches it at the end of this method.
    AbreParaAgencia(fcdmConsultas->tbConsRepartidores);
    AbreParaAgencia(fcdmConsultas->tbConsGruposRutaDis);
    TfEdBase::FormShow();
    // Hooked after the base has shown the window, so the pages start listening once its own show
    // step is over.
    for (distribucion::PaginaDetalleRutaDis* p : paginas())
        p->Engancha();
    // The code is locked for a route already saved, so typing starts at the description instead.
    if (cdbeCodigo()->isEnabled())
        cdbeCodigo()->setFocus(Qt::OtherFocusReason);
    else
        edDescripcion->setFocus(Qt::OtherFocusReason);
    MuestraGrupo();
}

// Accepting and rejecting a dialog both end here, so one release covers both ways out, before the
// base closes the window.
void TfEdRutasDistribucion::done(int result)
{
    for (distribucion::PaginaDetalleRutaDis* p : paginas())
        p->Restaura();
    TfEdBase::done(result);
}

void TfEdRutasDistribucion::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    const QString ayuda = rsgTeclasEdBase.text();
    for (QWidget* w : QList<QWidget*>{edDescripcion, edDescripcion2, beCodGrupoRutaDis, chkAsignacionAutomatica, icbAplicable,
                                      m_cp->Vista()})
        setAyudaTeclado(w, ayuda);
    setAyudaTeclado(m_tipos->Vista(), u"[F3] Buscar tipo servicio, "_s + ayuda);
    setAyudaTeclado(m_reps->Vista(), u"[F3] Buscar repartidor, "_s + ayuda);
}

// Ties each detail table to the branch and route code. With no code typed yet the key uses a
// single space: a new route in branch X asks for the rows of (X, " ") rather than passing an empty
// code.
void TfEdRutasDistribucion::RegistraDetalles()
{
    TfEdBase::RegistraDetalles();
    const QString cod = cdbeCodigo()->text().isEmpty() ? u" "_s : cdbeCodigo()->text();
    for (distribucion::PaginaDetalleRutaDis* p : paginas())
        AnadeDetalle(&p->Tabla(), {u"V_COD_AGE"_s, u"V_COD_RUT_DIS"_s}, {SesionActiva.CodAgencia, cod});
}

void TfEdRutasDistribucion::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    // Has to follow the base call, so that the rows m_ruta takes as its starting point are those
    // of the record now loaded.
    m_ruta.Inicia(Modo(), m_cp->Tabla(), m_tipos->Tabla(), m_reps->Tabla());
    // Remembers the group as loaded, so that leaving the field untouched triggers no lookup.
    m_grupoEntrada = beCodGrupoRutaDis->text();
}

// Reads the table, not the editors, so an edit in progress must be posted first, as GrabaRegistro
// does. Empty fields travel as empty strings, and each mode other than moEdicion is sent as an
// insert.
PeticionRutaDistribucion TfEdRutasDistribucion::Peticion() const
{
    const MemTable& t = *tabla();
    const auto texto = [&t](const QString& campo) {
        const core::Variant v = t.value(campo);
        return v.isEmpty() ? QString() : v.toString();
    };
    PeticionRutaDistribucion p;
    p.codAge = SesionActiva.CodAgencia;
    p.cod = texto(u"V_COD"_s);
    p.des = texto(u"V_DES"_s);
    p.des2 = texto(u"V_DES_2"_s);
    p.grupo = texto(u"V_COD_GRUPO_RUTA_DIS"_s);
    p.aplicable = texto(u"V_APLICABLE"_s);
    p.asignacionAutomatica = t.value(u"B_ASIGNACION_AUTOMATICA"_s).toBool();
    p.insert = Modo() != TModoDatos::moEdicion;
    return p;
}

// Returns true once the route is saved and the window has become an edit of that saved route; on
// false the typed data stays in place for another try.
bool TfEdRutasDistribucion::GrabaRegistro()
{
    MemTable& t = *tabla();
    if (t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert)
        t.post();
    const QString cod = cdbeCodigo()->text();
    for (distribucion::PaginaDetalleRutaDis* p : paginas()) {
        // The flush comes while the page is still hooked, so a row left half entered is noted like
        // the others. Releasing first would let it slip past the page's listing.
        p->GrabaPendiente();
        // The rows take the route's key; what they hold is listed already.
        p->Restaura();
        // The code may have been typed after the rows were added. If the user enters R01 last,
        // rows created under the blank key become (branch, R01) here, and the page is hooked again
        // only after that rewrite.
        AsignaValoresCampos(p->Tabla(), {u"V_COD_AGE"_s, u"V_COD_RUT_DIS"_s}, {SesionActiva.CodAgencia, cod});
        p->Engancha();
    }
    // The post above left the record in Browse. After a refused or uncertain save it goes back to
    // Edit so the user can go on typing; an inactive or empty table has no record to edit.
    if (m_ruta.Graba(Peticion(), m_grabacion) != RutaDistribucionMostrada::Grabacion::Grabada) {
        if (t.isActive() && t.state() == MemTable::State::Browse && !t.isEmpty())
            t.edit();
        return false;
    }
    // Without this HayCambios would go on reporting the saved data as pending.
    t.clearChanges();
    for (distribucion::PaginaDetalleRutaDis* p : paginas())
        p->Tabla().clearChanges();
    // The next save must go out as an update: Peticion takes its insert flag from this mode. The
    // code is locked because it is now the key of a stored route.
    setModo(TModoDatos::moEdicion);
    HabilitaCodigo(false);
    // Restarts the comparison from the saved rows. If a postcode was added before this save and
    // another after it, the next request should carry just the second.
    m_ruta.Inicia(Modo(), m_cp->Tabla(), m_tipos->Tabla(), m_reps->Tabla());
    return true;
}

// The base call is followed by an explicit cancel of each detail table, so header and tabs are
// undone together.
void TfEdRutasDistribucion::CancelaCambios()
{
    TfEdBase::CancelaCambios();
    for (distribucion::PaginaDetalleRutaDis* p : paginas())
        CancelaTabla(p->Tabla());
}

// A change in one tab is enough, even with the header untouched.
bool TfEdRutasDistribucion::HayCambios()
{
    if (TfEdBase::HayCambios())
        return true;
    for (distribucion::PaginaDetalleRutaDis* p : paginas())
        if (p->Tabla().hasChanges())
            return true;
    return false;
}

// Fills in the description alone. It works on the edit and not on the record, so showing a route
// does not put its table into Edit. A blank code clears the description without a search.
void TfEdRutasDistribucion::MuestraGrupo()
{
    const QString cod = beCodGrupoRutaDis->text();
    if (cod.trimmed().isEmpty()) {
        edDesGrupoRutaDis->clear();
        return;
    }
    ValidaCodigoEdits(fcdmConsultas->tbConsGruposRutaDis, {cod}, u"V_COD"_s, QString(), true, {edDesGrupoRutaDis}, {u"V_DES"_s});
}

void TfEdRutasDistribucion::beCodGrupoRutaDisExit()
{
    if (beCodGrupoRutaDis->text() == m_grupoEntrada)
        return;
    // Stored before validating, so the same code is not looked up again on the next exit: entering
    // with G1 and typing G2 searches once, and leaving G2 unchanged returns at the top.
    m_grupoEntrada = beCodGrupoRutaDis->text();
    AbreParaAgencia(fcdmConsultas->tbConsGruposRutaDis);
    MemTable& t = *tabla();
    // The lookup writes into the record, which must be in Edit or Insert to take the values.
    if (t.state() == MemTable::State::Browse)
        t.edit();
    ValidaCodigoTabla(fcdmConsultas->tbConsGruposRutaDis, &t, {m_grupoEntrada}, u"V_COD"_s, QString(), true, {u"V_COD"_s},
                      {u"V_COD_GRUPO_RUTA_DIS"_s}, {edDesGrupoRutaDis}, {u"V_DES"_s});
}

void TfEdRutasDistribucion::beCodGrupoRutaDisLista()
{
    AbreParaAgencia(fcdmConsultas->tbConsGruposRutaDis);
    MemTable& t = *tabla();
    if (t.state() == MemTable::State::Browse)
        t.edit();
    // After a choice the new code becomes the remembered one, so leaving the field does not
    // validate what the list has just supplied. A cancelled list keeps the old reference.
    if (reglascampos::EjecutaLista(u"TfManConsGruposRutaDis"_s, &t, {u"V_COD"_s}, {u"V_COD_GRUPO_RUTA_DIS"_s}, {u"V_DES"_s}, {edDesGrupoRutaDis},
                     QString(), QString(), true))
        m_grupoEntrada = beCodGrupoRutaDis->text();
}
