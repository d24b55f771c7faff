/*
 * Edits a ramp together with two detail tabs, its branches and its routes, and saves all three in
 * one server call. The constructor settles which tables are used and builds the model and the
 * pages; FormCreate then prepares the pages, FormShow installs their handlers and hideEvent takes
 * them out again. Ramp and detail rows share the key of branch, code and operation, which is
 * written into the details just before saving. Until the server confirms, the changes stay pending
 * in the tables.
 */
#include "distribution/routes/TfEdRampas.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/PaginaDetalleRampa.h"
#include "distribution/routes/RampaMostrada.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"
#include "service/ErrorText.h"
#include "service/IMantenimientosService.h"

#include <QtGui/QHideEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The value lists in RegistraDetalles and GrabaRegistro follow this order, so a change here has to
// be made there too.
const QStringList camposClaveRampa{u"V_COD_AGE"_s, u"V_COD_RAMPA"_s, u"V_OPERATIVA"_s};

bool edicionRampa(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

} // namespace

TfEdRampas::TfEdRampas(QWidget* parent) : TfEdRampas(Tablas(), parent)
{
}

TfEdRampas::TfEdRampas(const Tablas& tablas, QWidget* parent) : TfEdBase(parent), m_tablas(tablas)
{
    setObjectName(u"fEdRampas"_s);
    setWindowTitle(u"Creación/edición de rampas"_s);
    resize(640, 480);
    // Only the tables that the caller left null are taken from the data modules; a given one is
    // kept.
    if (fcdmMantenimientos) {
        if (!m_tablas.agencias)
            m_tablas.agencias = &fcdmMantenimientos->tbRampasAgencias;
        if (!m_tablas.rutas)
            m_tablas.rutas = &fcdmMantenimientos->tbRampasRutDis;
    }
    if (fcdmConsultas) {
        if (!m_tablas.consAgencias)
            m_tablas.consAgencias = &fcdmConsultas->tbConsAgencias;
        if (!m_tablas.consRutas)
            m_tablas.consRutas = &fcdmConsultas->tbConsRutasDistribucion;
    }
    m_modelo = new RampaMostrada(*fcdmMantenimientos, *fcdmConsultas, this);
    m_comandos = new ComandosFormulario(this);

    lbCodigo()->setText(u"Rampa"_s);
    cdbeCodigo()->setMaxLength(3);
    auto* lbOperativa = new QLabel(u"Operativa"_s, pnCodigo());
    lbOperativa->setObjectName(u"lbOperativa"_s);
    cbOperativa = new widgets::ComboBox(pnCodigo());
    cbOperativa->setObjectName(u"cbOperativa"_s);
    cbOperativa->addItems({u" "_s, u"LL1"_s, u"LL2"_s, u"SAL"_s, u"CRU"_s});
    cbOperativa->setListOnly(true);
    lbOperativa->setBuddy(cbOperativa);
    // The cast gives null if the base form lays out the code panel in another way; the operation
    // box is then not added to a layout.
    if (auto* fila = qobject_cast<QHBoxLayout*>(pnCodigo()->layout())) {
        fila->addWidget(lbOperativa);
        fila->addWidget(cbOperativa);
        fila->addStretch();
    }

    auto* columna = new QVBoxLayout(pnDatos());
    auto* form = new QFormLayout;
    edDescripcion = new widgets::TextEdit(pnDatos());
    edDescripcion->setObjectName(u"edDescripcion"_s);
    edDescripcion->setMaxLength(60);
    form->addRow(u"Descripción"_s, edDescripcion);
    columna->addLayout(form);
    pcDetalles = new QTabWidget(pnDatos());
    pcDetalles->setObjectName(u"pcDetalles"_s);
    columna->addWidget(pcDetalles, 1);

    dsDADataSource()->bind(cdbeCodigo(), u"V_COD"_s);
    dsDADataSource()->bind(cbOperativa, u"V_OPERATIVA"_s);
    dsDADataSource()->bind(edDescripcion, u"V_DES"_s);

    m_contexto = std::make_unique<ContextoPagina<RampaMostrada>>(ContextoPagina<RampaMostrada>{*this, *m_modelo});
    // The branch is read from the session at each call, not fixed when the form is built.
    const distribucion::PaginaDetalleRampa::Contexto propio{[] { return SesionActiva.CodAgencia; }};
    // Local copies let the lambdas capture the bare table pointers instead of the form.
    dataset::MemTable* consAgencias = m_tablas.consAgencias;
    dataset::MemTable* consRutas = m_tablas.consRutas;
    m_agencias = new distribucion::PaginaAgenciasRampa(*m_contexto, propio, *m_tablas.agencias,
                                                       [consAgencias]() -> MemTable& { return *consAgencias; });
    m_rutas =
        new distribucion::PaginaRutasRampa(*m_contexto, propio, *m_tablas.rutas, [consRutas]() -> MemTable& { return *consRutas; });
    m_agencias->AnadeA(*pcDetalles);
    m_rutas->AnadeA(*pcDetalles);
}

// Defined here and not in the header, because the unique_ptr to ContextoPagina needs the complete
// type to destroy it.
TfEdRampas::~TfEdRampas() = default;

void TfEdRampas::FormCreate()
{
    TfEdBase::FormCreate();
    m_agencias->Crea(*m_comandos);
    m_rutas->Crea(*m_comandos);
    // Has to follow the creation of both pages, since it hands the call on to them.
    CargaAyudasTeclado();
}

void TfEdRampas::FormShow()
{
    TfEdBase::FormShow();
    // Paired with RestauraManejadores in hideEvent: the handlers are in place only while the
    // window is shown.
    m_agencias->InstalaManejadores();
    m_rutas->InstalaManejadores();
    // The cursor starts in the code while that can be typed, otherwise in the description.
    if (cdbeCodigo()->isEnabled() && pnCodigo()->isEnabled())
        cdbeCodigo()->setFocus();
    else
        edDescripcion->setFocus();
}

void TfEdRampas::hideEvent(QHideEvent* event)
{
    TfEdBase::hideEvent(event);
    m_agencias->RestauraManejadores();
    m_rutas->RestauraManejadores();
}

void TfEdRampas::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    const QString ayuda = rsgTeclasEdBase.text();
    setAyudaTeclado(cbOperativa, ayuda);
    setAyudaTeclado(edDescripcion, ayuda);
    m_agencias->CargaAyudasTeclado();
    m_rutas->CargaAyudasTeclado();
}

QString TfEdRampas::codigoRampa() const
{
    const QString texto = cdbeCodigo()->text();
    return texto.isEmpty() ? u" "_s : texto;
}

void TfEdRampas::RegistraDetalles()
{
    TfEdBase::RegistraDetalles();
    // The key is read from the window now and does not follow later typing, which is why
    // GrabaRegistro registers the details again once the ramp is saved.
    const QList<core::Variant> clave{SesionActiva.CodAgencia, codigoRampa(), cbOperativa->currentText()};
    AnadeDetalle(m_tablas.agencias, camposClaveRampa, clave);
    AnadeDetalle(m_tablas.rutas, camposClaveRampa, clave);
}

void TfEdRampas::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    m_modelo->Inicializa();
}

// Posts the ramp, then the open rows of both pages, then gives the details the key as it now
// stands, since it may have been typed after them. Only then is the request sent. Every path that
// returns false leaves the typed data in place for another try.
bool TfEdRampas::GrabaRegistro()
{
    MemTable& t = *tabla();
    if (edicionRampa(t))
        t.post();
    m_agencias->GrabaPendiente();
    m_rutas->GrabaPendiente();
    const QString codigo = cdbeCodigo()->text();
    const QString operativa = cbOperativa->currentText();
    for (MemTable* detalle : {m_tablas.agencias, m_tablas.rutas})
        AsignaValoresCampos(*detalle, camposClaveRampa, {SesionActiva.CodAgencia, codigo, operativa});
    // Three outcomes: no value when the answer was lost, 0 when saved, any other number is the
    // server's error code.
    std::optional<int> resultado;
    {
        // The inner block limits the lifetime of unaVez to this one request.
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        // Sent once: after a failure that may have come when the request had left, the server may
        // have saved the ramp.
        const TfClientDataModule::SinReenvio unaVez(*fClientDataModule);
        try {
            // The last argument is true in every mode but edition, which tells a new ramp from a
            // changed one.
            resultado = m_modelo->Graba(*fClientDataModule->ServicioMantenimientos(), SesionActiva.CodAgencia, codigo, operativa,
                                        t.value(u"V_DES"_s).toString(), Modo() != TModoDatos::moEdicion);
        } catch (const std::exception& e) {
            // A failure that surely came before the request left goes on to the caller as an
            // ordinary error; otherwise resultado stays empty and the user is told that the
            // outcome is unknown.
            if (!TfClientDataModule::PeticionPudoLlegar(e))
                throw;
        }
    }
    if (!resultado) {
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle la rampa: no se sabe si se ha grabado.\n"
                       u"Búsquela antes de volver a grabarla; los datos tecleados se conservan."_s,
                       MB_ICONWARNING, MB_OK);
        // The post above left the record in browse state, so it goes back to edit mode for the
        // user to correct it and accept again. Without a row there is nothing to edit.
        if (t.isActive() && t.state() == MemTable::State::Browse && !t.isEmpty())
            t.edit();
        return false;
    }
    if (*resultado != 0) {
        MuestraMensaje(u"Información"_s, contract::ErrorText::of("MantenimientosService", "GrabaRampas", "intCodErrorOut", *resultado).text(),
                       MB_ICONINFORMATION, MB_OK);
        if (t.isActive() && t.state() == MemTable::State::Browse && !t.isEmpty())
            t.edit();
        return false;
    }
    // The server now holds these rows, so their pending changes are dropped; left in, HayCambios
    // would still report them and the next save would send them again.
    t.clearChanges();
    m_tablas.agencias->clearChanges();
    m_tablas.rutas->clearChanges();
    // The details were registered with the key the window had earlier, so they are registered anew
    // with the saved one, and the code is then locked.
    LimpiaDetalles();
    RegistraDetalles();
    HabilitaCodigo(false);
    return true;
}

void TfEdRampas::CancelaCambios()
{
    // The base call deals with the ramp; the two detail tables have to be cancelled here.
    TfEdBase::CancelaCambios();
    CancelaTabla(*m_tablas.agencias);
    CancelaTabla(*m_tablas.rutas);
}

bool TfEdRampas::HayCambios()
{
    // A change in a detail row alone is enough, even with the ramp itself untouched.
    return TfEdBase::HayCambios() || m_tablas.agencias->hasChanges() || m_tablas.rutas->hasChanges();
}
