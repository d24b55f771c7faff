/*
 * Shows and edits the main data of a charge and fills in what can be derived: branches, prices,
 * courier, value and weight. The constructor builds the controls and Crea binds them to the row;
 * DefectosInsercion fills a new row, Muestra refreshes the page from it, and the exit handlers
 * store what was typed and propose prices again. Reads of a shipment or pickup go through the
 * shared tables tbConsEnvio and tbConsRecogida, so a new read replaces the row an earlier one left
 * there.
 */
#include "settlements/charges/PaginaAlta.h"

#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "data/AppComCanales.h"
#include "data/BranchLookups.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/TfFormBase.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"
#include "settlements/charges/CargoMostrado.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Gives a single space for an empty string, so the user parameters set below always carry some
// text.
QString blancoSiVacioCargo(const QString& s)
{
    return s.isEmpty() ? u" "_s : s;
}

// The user part of the parameters, common to both reads; leeEnvio and leeRecogida add their own
// key after it.
void parametrosUsuarioCargo(MemTable& t)
{
    t.setParam(u"V_TIPO_USU"_s, blancoSiVacioCargo(SesionActiva.TipoUsuario));
    t.setParam(u"V_COD_AGE_USU"_s, blancoSiVacioCargo(SesionActiva.CodAgencia));
    t.setParam(u"V_COD_CR_USU"_s, blancoSiVacioCargo(SesionActiva.CodCentroRegional));
    t.setParam(u"V_COD_CLI"_s, blancoSiVacioCargo(SesionActiva.CodCliente));
    t.setParam(u"V_COD_CLI_DEP"_s, blancoSiVacioCargo(SesionActiva.CodDepartamento));
}

// NoFocus keeps the box out of the tab order and stops clicks from focusing it. The parent owns
// the widget.
widgets::TextEdit* soloLectura(QWidget* padre)
{
    auto* e = new widgets::TextEdit(padre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Uses the Spanish format whatever the system's locale: 12345.5 with the suffix " €" gives
// 12.345,50 €.
QString textoImporte(double valor, const QString& sufijo)
{
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(valor, 'f', 2) + sufijo;
}

// The 22-character shipment code of a row of the shipment's tables.
QString codigoEnvioDe(const MemTable& t)
{
    return t.value(u"V_COD_AGE_CARGO"_s).toString() + t.value(u"V_COD_AGE_ORI"_s).toString() + t.value(u"V_ALBARAN"_s).toString();
}

// A closed table and an open one without rows both count as having no row to read.
bool conFilaCargo(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

} // namespace

PaginaAlta::PaginaAlta(ContextoPagina<CargoMostrado>& contexto, QWidget* padre)
    : PaginaFormularioRegistro(nombreSistema(Nombre), u"&Alta"_s, contexto, padre), m_cargo(contexto.modelo)
{
    ConBarra(QString(), {});
    layout()->addWidget(CajaTitulo(this, u"pbTituloAlta"_s, u"Datos del cargo"_s));
    auto* panel = new QWidget(this);
    panel->setObjectName(u"pnAlta"_s);
    layout()->addWidget(panel);
    auto* formulario = new QFormLayout(panel);
    // The table and the filter go in as functions, not values, so the filter can be worked out
    // from the shipment or pickup that the row holds at the time of the call.
    m_tipo = new CampoCodigo(contexto.ventana, *this, nombreSistema(TipoCargo), u"edDesTipoCargo"_s, u"Buscar tipo cargo"_s,
                             [this]() -> MemTable& { return consultas().tbConsTipoCar; }, u"TfManConsTipoCar"_s,
                             [this] { return FiltroTipos(); });
    formulario->addRow(u"Tipo cargo"_s, m_tipo->fila());
    m_fecha = soloLectura(this);
    m_fecha->setObjectName(u"edFecha"_s);
    formulario->addRow(u"Fecha"_s, m_fecha);
    m_unidades = new widgets::CurrencyEdit(this);
    m_unidades->setObjectName(nombreSistema(Unidades));
    // A count in the session's real format, not money.
    m_unidades->setTag(2);
    formulario->addRow(u"Unidades"_s, m_unidades);
    m_envio = new widgets::TextEdit(this);
    m_envio->setObjectName(nombreSistema(CodigoEnvio));
    // Two branch codes of 6 characters and a waybill number of 10, the exact length that leeEnvio
    // asks for.
    m_envio->setMaxLength(22);
    formulario->addRow(u"Envío"_s, m_envio);
    m_recogida = new widgets::TextEdit(this);
    m_recogida->setObjectName(nombreSistema(CodigoRecogida));
    m_recogida->setMaxLength(10);
    formulario->addRow(u"Recogida"_s, m_recogida);
    m_revision = new QCheckBox(u"Envío en revisión"_s, this);
    m_revision->setObjectName(nombreSistema(EnvioRevision));
    // The box just shows a state. Cutting off mouse and focus keeps the user from changing it
    // without the greyed look of a disabled control.
    m_revision->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_revision->setFocusPolicy(Qt::NoFocus);
    formulario->addRow(m_revision);
    m_lbPrecioRep = new QLabel(u"Precio repercutido"_s, this);
    m_precioRep = new widgets::CurrencyEdit(this);
    m_precioRep->setObjectName(nombreSistema(PrecioRep));
    m_precioRep->setDisplayFormat(u",0.00 €;-,0.00 €"_s);
    formulario->addRow(m_lbPrecioRep, m_precioRep);
    m_lbPrecioSop = new QLabel(u"Precio soportado"_s, this);
    m_precioSop = new widgets::CurrencyEdit(this);
    m_precioSop->setObjectName(nombreSistema(PrecioSop));
    m_precioSop->setDisplayFormat(u",0.00 €;-,0.00 €"_s);
    formulario->addRow(m_lbPrecioSop, m_precioSop);
    m_obs = new widgets::Memo(this);
    m_obs->setObjectName(nombreSistema(Observaciones));
    formulario->addRow(u"Observaciones"_s, m_obs);
    m_ageRep = soloLectura(this);
    m_ageRep->setObjectName(u"edAgeRep"_s);
    formulario->addRow(u"Agencia del repartidor"_s, m_ageRep);
    m_repartidor = soloLectura(this);
    m_repartidor->setObjectName(u"edRepartidor"_s);
    formulario->addRow(u"Repartidor"_s, m_repartidor);
    m_lbTipoAlta = new QLabel(this);
    m_lbTipoAlta->setObjectName(nombreSistema(TipoAlta));
    auto* creador = new QHBoxLayout;
    m_codAlta = soloLectura(this);
    m_codAlta->setObjectName(u"edCodAlta"_s);
    m_nomAlta = soloLectura(this);
    m_nomAlta->setObjectName(u"edNomAlta"_s);
    creador->addWidget(m_codAlta);
    creador->addWidget(m_nomAlta, 1);
    formulario->addRow(m_lbTipoAlta, creador);
    m_fechaAlta = soloLectura(this);
    m_fechaAlta->setObjectName(u"edFechaAlta"_s);
    formulario->addRow(u"Fecha alta"_s, m_fechaAlta);
    m_horaAlta = soloLectura(this);
    m_horaAlta->setObjectName(u"edHoraAlta"_s);
    formulario->addRow(u"Hora alta"_s, m_horaAlta);
    m_peso = soloLectura(this);
    m_peso->setObjectName(u"edPeso"_s);
    formulario->addRow(u"Peso"_s, m_peso);
    m_valor = soloLectura(this);
    m_valor->setObjectName(u"edValor"_s);
    formulario->addRow(u"Valor"_s, m_valor);
}

// The type and the shipment are not bound to the row: the type is stored by the callback below and
// the shipment by envioExit once it has been found. The pickup is bound and also checked on exit.
void PaginaAlta::Crea(ComandosFormulario&)
{
    MemTable& t = m_cargo.TablaRegistro();
    m_unidades->bind(&t, u"F_UNIDADES"_s);
    m_precioRep->bind(&t, u"F_PRECIO_REP"_s);
    m_precioSop->bind(&t, u"F_PRECIO_SOP"_s);
    m_obs->bind(&t, u"V_OBS"_s);
    m_recogida->bind(&t, u"V_COD_REC"_s);
    m_tipo->setTrasElegir([this](bool) {
        MemTable& c = m_cargo.TablaRegistro();
        // The row takes the type just while it is being edited; ProponePrecio repeats this test
        // itself, so it can be called in either case.
        if (m_cargo.ConFila() && c.state() != MemTable::State::Browse)
            c.setValue(u"V_COD_TIPO_CAR"_s, m_tipo->codigo()->text().trimmed());
        ProponePrecio();
    });
    connect(m_envio, &widgets::TextEdit::exited, this, [this] { TfFormBase::EjecutaComando([this] { envioExit(); }); });
    connect(m_recogida, &widgets::TextEdit::exited, this, [this] { TfFormBase::EjecutaComando([this] { recogidaExit(); }); });
    connect(m_precioRep, &widgets::CurrencyEdit::exited, this, [this] {
        MemTable& c = m_cargo.TablaRegistro();
        // On an insertion habilita hides the borne price from a branch user (type "1"), so it
        // follows the charged one: leaving 12,50 in the first puts 12,50 in the second.
        if (SesionActiva.TipoUsuario == u"1"_s && m_cargo.ConFila() && c.state() != MemTable::State::Browse)
            c.setValue(u"F_PRECIO_SOP"_s, c.value(u"F_PRECIO_REP"_s));
    });
}

QString PaginaAlta::FiltroTipos() const
{
    // Three states: unset when the charge names neither shipment nor pickup, worked out from the
    // record's branches when the read finds it, and a default value when the read fails, so an
    // unreadable code is not treated like a charge without a relation.
    std::optional<cargos::AmbitoAgencia> ambito;
    const MemTable& c = m_cargo.TablaRegistro();
    const QString envio = m_cargo.ConFila() ? c.value(u"V_COD_ENVIO"_s).toString() : QString();
    const QString recogida = m_cargo.ConFila() ? c.value(u"V_COD_REC"_s).toString().trimmed() : QString();
    if (!envio.isEmpty() || !recogida.isEmpty()) {
        // The reads are not const because they reopen shared tables, but they change no member of
        // the page. With both codes in the row, the shipment is the one read.
        PaginaAlta& self = const_cast<PaginaAlta&>(*this);
        const bool leido = !envio.isEmpty() ? self.leeEnvio(envio) : self.leeRecogida(recogida);
        if (leido) {
            const MemTable& r = !envio.isEmpty() ? mantenimientos().tbConsEnvio : mantenimientos().tbConsRecogida;
            ambito = cargos::Ambito({r.value(u"V_COD_AGE_CARGO"_s).toString(), r.value(u"V_COD_AGE_ORI"_s).toString(),
                                     r.value(u"V_COD_AGE_DES"_s).toString()},
                                    SesionActiva.CodAgencia);
        } else {
            ambito = cargos::AmbitoAgencia{};
        }
    }
    QList<cargos::ExcepcionAgencia> excepciones;
    MemTable& exc = consultas().tbConsTipoCarExcAge;
    // Opened on first use and left open for later calls. The loop below leaves the cursor past the
    // last row, so code that reads this table must position it first.
    if (!exc.isActive())
        exc.open();
    for (exc.first(); !exc.eof(); exc.next())
        excepciones.append({exc.value(u"V_COD_TIPO_CAR"_s).toString(), exc.value(u"V_COD_AGE"_s).toString()});
    return cargos::FiltroTiposCargo(SesionActiva.TipoUsuario, ambito, excepciones, SesionActiva.CodAgencia);
}

// Closes and reopens the table with the code cut in three: characters 0 to 5, 6 to 11 and 12 to
// 21. On true the shipment is the current row of tbConsEnvio for the caller to read. Any other
// length is refused before the table is touched, so it then still holds the result of the earlier
// read.
bool PaginaAlta::leeEnvio(const QString& codigo)
{
    if (codigo.size() != 22)
        return false;
    MemTable& e = mantenimientos().tbConsEnvio;
    e.close();
    parametrosUsuarioCargo(e);
    e.setParam(u"V_COD_AGE_CARGO"_s, codigo.mid(0, 6));
    e.setParam(u"V_COD_AGE_ORI"_s, codigo.mid(6, 6));
    e.setParam(u"V_ALBARAN"_s, codigo.mid(12, 10));
    e.setParam(u"B_BUSCA_CARGO_ALBARAN"_s, core::Variant(false));
    e.open();
    return !e.isEmpty();
}

// The code is the whole key here and its length is not checked; the callers make sure that it is
// not empty. On true the pickup is the current row of tbConsRecogida.
bool PaginaAlta::leeRecogida(const QString& codigo)
{
    MemTable& r = mantenimientos().tbConsRecogida;
    r.close();
    parametrosUsuarioCargo(r);
    r.setParam(u"V_COD"_s, codigo);
    r.open();
    return !r.isEmpty();
}

// Opens or locks the price fields by the charge type, then looks up the related shipment or pickup
// to propose a courier and prices. A type priced by hand ends the method halfway, so the courier
// and the prices already in the row stay.
void PaginaAlta::ProponePrecio()
{
    MemTable& c = m_cargo.TablaRegistro();
    if (!m_cargo.ConFila() || c.state() == MemTable::State::Browse)
        return;
    MemTable& tipos = consultas().tbConsTipoCar;
    if (!tipos.isActive())
        tipos.open();
    // Stays unset for a blank code or one that is not in the table. The price fields are then
    // locked, as for a type not priced by hand, and the proposal is asked for without a type.
    std::optional<cargos::TipoCargo> tipo;
    const QString codTipo = m_tipo->codigo()->text().trimmed();
    if (!codTipo.isEmpty() && tipos.locate(u"V_COD"_s, codTipo))
        tipo = cargos::TipoCargo{codTipo, tipos.value(u"F_PRE_PAG"_s).toDouble(), tipos.value(u"F_PRE_COB"_s).toDouble(),
                                 tipos.value(u"B_PREC_MAN"_s).toBool(), tipos.value(u"B_NO_RECLAMABLE"_s).toBool()};
    const bool manual = tipo && tipo->precioManual;
    // This replaces the enabling that habilita sets by mode and user, which is why Muestra and the
    // exit handlers call habilita before this method and not after it.
    m_lbPrecioRep->setEnabled(manual);
    m_precioRep->setEnabled(manual);
    m_lbPrecioSop->setEnabled(manual);
    m_precioSop->setEnabled(manual);
    if (manual)
        return;
    QString agencia, cliente, ageRep, repartidor;
    const QString envio = c.value(u"V_COD_ENVIO"_s).toString();
    const QString recogida = c.value(u"V_COD_REC"_s).toString().trimmed();
    // A shipment code shuts out the pickup even when its read fails, since the other branch asks
    // for an empty shipment.
    if (!envio.isEmpty() && leeEnvio(envio)) {
        const MemTable& e = mantenimientos().tbConsEnvio;
        // For a kind that is refused here the four texts stay empty: no courier is proposed, and
        // the prices are sought without branch or customer.
        if (cargos::TomaDatosRelacionados(e.value(u"V_TIPO_ENV"_s).toString())) {
            agencia = e.value(u"V_COD_AGE_CARGO"_s).toString();
            cliente = e.value(u"V_COD_CLI"_s).toString();
            ageRep = e.value(u"V_COD_AGE_DES"_s).toString();
            repartidor = e.value(u"V_COD_REP"_s).toString();
        }
    } else if (envio.isEmpty() && !recogida.isEmpty() && leeRecogida(recogida)) {
        const MemTable& r = mantenimientos().tbConsRecogida;
        if (cargos::TomaDatosRelacionados(r.value(u"V_TIPO_REC"_s).toString())) {
            agencia = r.value(u"V_COD_AGE_CARGO"_s).toString();
            cliente = r.value(u"V_COD_CLI"_s).toString();
            // The courier's branch is the origin for a pickup, where a shipment takes the
            // destination.
            ageRep = r.value(u"V_COD_AGE_ORI"_s).toString();
            repartidor = r.value(u"V_COD_REP"_s).toString();
        }
    }
    proponeRepartidor(ageRep, repartidor);
    QList<cargos::ExcepcionPrecio> excepciones;
    MemTable& exc = consultas().tbConsTipoCarExc;
    if (!exc.isActive())
        exc.open();
    for (exc.first(); !exc.eof(); exc.next())
        excepciones.append({exc.value(u"V_COD_TIPO_CAR"_s).toString(), exc.value(u"V_COD_CR"_s).toString(),
                            exc.value(u"V_COD_AGE"_s).toString(), exc.value(u"V_COD_CLI"_s).toString(),
                            exc.value(u"F_PRE_PAG"_s).toDouble(), exc.value(u"F_PRE_COB"_s).toDouble()});
    // Without a proposal the row keeps the prices it has; they are not set to zero.
    if (const auto precios = cargos::PreciosPropuestos(tipo, agencia, cliente, excepciones)) {
        c.setValue(u"F_PRECIO_REP"_s, precios->repercutido);
        c.setValue(u"F_PRECIO_SOP"_s, precios->soportado);
    }
}

// Needs both codes and a branch that EsAgenciaPropia accepts; otherwise the row's courier is left
// alone. The row's state is not tested here because ProponePrecio, the caller, has already made
// sure that it is being edited.
void PaginaAlta::proponeRepartidor(const QString& agencia, const QString& repartidor)
{
    if (agencia.trimmed().isEmpty() || repartidor.trimmed().isEmpty() || !EsAgenciaPropia(agencia))
        return;
    MemTable& c = m_cargo.TablaRegistro();
    c.setValue(u"V_COD_AGE_REP"_s, agencia);
    c.setValue(u"V_COD_REP"_s, repartidor);
    muestraRepartidor();
}

// Shows the branch with its name when it is found and active, and the bare code otherwise: code
// 000123 named Centro gives "000123 - Centro", and the same branch inactive gives "000123".
void PaginaAlta::muestraRepartidor()
{
    const MemTable& c = m_cargo.TablaRegistro();
    const bool fila = m_cargo.ConFila();
    const QString agencia = fila ? c.value(u"V_COD_AGE_REP"_s).toString() : QString();
    QString nombre;
    if (!agencia.isEmpty()) {
        MemTable& agencias = consultas().tbConsAgencias;
        if (!agencias.isActive())
            agencias.open();
        if (agencias.locate(u"V_COD"_s, agencia) && agencias.value(u"B_ACTIVA"_s).toBool())
            nombre = agencias.value(u"V_NOM"_s).toString();
    }
    m_ageRep->setText(agencia.isEmpty() ? QString() : nombre.isEmpty() ? agencia : agencia + u" - "_s + nombre);
    m_repartidor->setText(fila ? c.value(u"V_COD_REP"_s).toString() : QString());
}

// The additional data is read just for user type "3" and a full 22-character code. Otherwise the
// box is unchecked without a read, which also clears the mark left by the charge shown before.
void PaginaAlta::muestraRevision()
{
    const MemTable& c = m_cargo.TablaRegistro();
    const QString envio = m_cargo.ConFila() ? c.value(u"V_COD_ENVIO"_s).toString() : QString();
    bool revision = false;
    if (SesionActiva.TipoUsuario == u"3"_s && envio.size() == 22) {
        MemTable& adicionales = mantenimientos().tbEnvDatosAdicionales;
        adicionales.close();
        adicionales.setParam(u"V_COD_AGE_CARGO"_s, envio.mid(0, 6));
        adicionales.setParam(u"V_COD_AGE_ORI"_s, envio.mid(6, 6));
        adicionales.setParam(u"V_ALBARAN"_s, envio.mid(12, 10));
        adicionales.open();
        revision = !adicionales.isEmpty() && adicionales.value(u"B_ENV_REVISION"_s).toBool();
    }
    m_revision->setChecked(revision);
}

void PaginaAlta::MuestraAlta()
{
    const MemTable& c = m_cargo.TablaRegistro();
    const bool fila = m_cargo.ConFila();
    const core::Variant tipo = fila ? c.value(u"CI_TIPO_ALTA"_s) : core::Variant::null();
    // An empty kind goes as nullopt, so that a missing value is not taken for kind 0.
    m_lbTipoAlta->setText(cargos::TextoTipoAlta(tipo.isEmpty() ? std::nullopt : std::optional<int>(tipo.toInt())));
    m_codAlta->setText(fila ? c.value(u"CV_COD_ALTA"_s).toString() : QString());
    m_nomAlta->setText(fila ? c.value(u"V_NOM_ALTA"_s).toString() : QString());
    const core::Variant alta = fila ? c.value(u"D_FEC_HORA_ALTA"_s) : core::Variant::null();
    // An empty creation time becomes an invalid QDateTime, which leaves both the date and the time
    // box blank.
    const QDateTime momento = alta.isEmpty() ? QDateTime() : alta.toDateTime().toQDateTime();
    m_fechaAlta->setText(momento.isValid() ? momento.date().toString(u"dd/MM/yyyy"_s) : QString());
    m_horaAlta->setText(momento.isValid() ? momento.time().toString(u"HH:mm"_s) : QString());
}

// Takes the first origin that applies, in this order: shipment, pickup, cover report, guarantee.
// It sets the related code in the row and picks the record from which the branches are taken. The
// row is written without testing its state, so it must already be in insertion.
void PaginaAlta::DefectosInsercion()
{
    MemTable& c = m_cargo.TablaRegistro();
    // Cleared before anything else, because the early returns below would otherwise leave the
    // relation of the previous charge in the model.
    m_cargo.LimpiaRelacion();
    std::optional<cargos::OrigenCargo> origen;
    const MemTable* registro = nullptr;
    MemTable& envios = mantenimientos().tbEnvios;
    if (!m_cargo.Envio().isEmpty()) {
        c.setValue(u"V_COD_ENVIO"_s, m_cargo.Envio());
        origen = cargos::OrigenCargo::Envio;
        registro = &envios;
    } else if (!m_cargo.Recogida().isEmpty()) {
        c.setValue(u"V_COD_REC"_s, m_cargo.Recogida());
        origen = cargos::OrigenCargo::Recogida;
        // The model's own pickup table goes before the shared one when there is one.
        registro = m_cargo.TablaRecogida() ? m_cargo.TablaRecogida() : &mantenimientos().tbRecogidas;
    } else if (m_cargo.PartesSeguro()) {
        // The cover report's paid amount under the insurance charge type, dated by the server.
        origen = cargos::OrigenCargo::Envio;
        registro = &envios;
        const MemTable& partes = mantenimientos().tbEnvPartesCobertura;
        // Without a report row the code and the amount are left alone, while the type and the date
        // below are still set.
        if (conFilaCargo(partes)) {
            c.setValue(u"V_COD_ENVIO"_s, codigoEnvioDe(partes));
            c.setValue(u"F_PRECIO_REP"_s, partes.value(u"F_IMPORTE_ABONADO"_s));
        }
        c.setValue(u"V_COD_TIPO_CAR"_s, m_cargo.VariableGeneral(u"TipoCarSeguros"_s));
        // Has to come before the next line, which uses the service. From the server's clock just
        // the day is kept, without the time.
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        c.setValue(u"D_FECHA"_s, core::DateTime::fromDate(fClientDataModule->ServicioMantenimientos()->FechaHoraActual().date()));
        if (conFilaCargo(envios)) {
            m_valor->setText(textoImporte(envios.value(u"F_VALOR"_s).toDouble(), u" €"_s));
            m_peso->setText(textoImporte(envios.value(u"F_PESO_ORI"_s).toDouble(), QString()));
        }
    } else if (m_cargo.Garantias()) {
        origen = cargos::OrigenCargo::Envio;
        registro = &envios;
        if (const MemTable& garantias = mantenimientos().tbEnvGarantias; conFilaCargo(garantias))
            c.setValue(u"V_COD_ENVIO"_s, codigoEnvioDe(garantias));
    }
    if (!origen)
        return;
    std::optional<cargos::AgenciasRelacion> relacion;
    // A record that is already loaded saves a read. If there is none, LeeRelacion looks it up by
    // the code stored in the charge row above, so that code must be set before this point. When
    // that fails too, no branches are proposed.
    if (registro->isActive() && !registro->isEmpty())
        relacion = cargos::AgenciasRelacion{registro->value(u"V_COD_AGE_CARGO"_s).toString(), registro->value(u"V_COD_AGE_ORI"_s).toString(),
                                            registro->value(u"V_COD_AGE_DES"_s).toString()};
    else
        relacion = LeeRelacion();
    if (!relacion)
        return;
    m_cargo.setRelacion(*relacion);
    const cargos::AgenciasCargo agencias = cargos::AgenciasPropuestas(*origen, *relacion, m_cargo.CodAgeCentral());
    c.setValue(u"V_COD_AGE_CARGA"_s, agencias.carga);
    c.setValue(u"V_COD_AGE_SOP"_s, agencias.soporta);
}

// Puts state "F" on the cover report from which the charge was made. It does nothing for charges
// of another origin or without a report row, and it sets the field without posting the row.
void PaginaAlta::TrasGrabarModal()
{
    MemTable& partes = mantenimientos().tbEnvPartesCobertura;
    if (!m_cargo.PartesSeguro() || !conFilaCargo(partes))
        return;
    // An edit already under way is reused, together with the changes pending in it.
    if (partes.state() == MemTable::State::Browse)
        partes.edit();
    partes.setValue(u"V_ESTADO"_s, u"F"_s);
}

// The box is not bound, so it has to be refreshed by hand. envioExit also relies on this to put
// the stored code back over a text that it did not accept.
void PaginaAlta::MuestraEnvio()
{
    const MemTable& c = m_cargo.TablaRegistro();
    m_envio->setText(m_cargo.ConFila() ? c.value(u"V_COD_ENVIO"_s).toString() : QString());
}

QString PaginaAlta::DescripcionTipo() const
{
    return m_tipo->descripcion()->text();
}

// An empty text clears the code, and one of 22 characters is looked up and then stored, or nulled
// if it is not found. Any other length leaves the row as it was: a text of 15 characters is
// replaced in the box by the stored code.
void PaginaAlta::envioExit()
{
    MemTable& c = m_cargo.TablaRegistro();
    if (!m_cargo.ConFila() || c.state() == MemTable::State::Browse)
        return;
    const QString texto = m_envio->text().trimmed();
    // An unchanged code ends here, so passing through the box neither reads the shipment again nor
    // proposes prices over those in the row.
    if (texto == c.value(u"V_COD_ENVIO"_s).toString())
        return;
    if (texto.isEmpty()) {
        c.setValue(u"V_COD_ENVIO"_s, core::Variant::null());
    } else if (texto.size() == 22) {
        if (leeEnvio(texto)) {
            const MemTable& e = mantenimientos().tbConsEnvio;
            // Built from the record found and not from the typed text, so the row holds the code
            // as the server's data has it.
            c.setValue(u"V_COD_ENVIO"_s, QString(e.value(u"V_COD_AGE_CARGO"_s).toString() + e.value(u"V_COD_AGE_ORI"_s).toString()
                                                     + e.value(u"V_ALBARAN"_s).toString()));
            m_valor->setText(textoImporte(e.value(u"F_VALOR"_s).toDouble(), u" €"_s));
            m_peso->setText(textoImporte(e.value(u"F_PESO_ORI"_s).toDouble(), QString()));
        } else {
            c.setValue(u"V_COD_ENVIO"_s, core::Variant::null());
        }
    }
    MuestraEnvio();
    // The order counts: habilita looks at the text of the shipment box, which MuestraEnvio has
    // just settled, and ProponePrecio then has the last word on the price fields.
    habilita();
    ProponePrecio();
}

// Unlike envioExit, it goes on when the code has not changed: in a row being edited, each exit
// reads a non-empty pickup again and proposes the prices again.
void PaginaAlta::recogidaExit()
{
    MemTable& c = m_cargo.TablaRegistro();
    if (!m_cargo.ConFila() || c.state() == MemTable::State::Browse)
        return;
    // Compared and stored in the form that CodigoConCeros gives, which is also the key for the
    // read below.
    const QString texto = cargos::CodigoConCeros(m_recogida->text());
    if (texto != c.value(u"V_COD_REC"_s).toString())
        c.setValue(u"V_COD_REC"_s, texto.isEmpty() ? core::Variant::null() : core::Variant(texto));
    if (!texto.isEmpty()) {
        if (leeRecogida(texto)) {
            const MemTable& r = mantenimientos().tbConsRecogida;
            m_valor->setText(textoImporte(r.value(u"F_VALOR"_s).toDouble(), u" €"_s));
            m_peso->setText(textoImporte(r.value(u"F_PESO"_s).toDouble(), QString()));
        } else {
            // A pickup that is not found is taken out of the row, so EntradasGrabaCargo does not
            // send it with the charge.
            c.setValue(u"V_COD_REC"_s, core::Variant::null());
        }
    }
    habilita();
    ProponePrecio();
}

// Decides what can be edited from the mode, the user type and the row. An insertion opens data and
// prices, an edition just the prices, and other modes neither; a branch user (type "1") gets
// neither outside an insertion.
void PaginaAlta::habilita()
{
    const TModoAperturaCargos modo = m_cargo.Modo();
    const bool insercion = modo == TModoAperturaCargos::moacInsercion;
    const bool edicion = modo == TModoAperturaCargos::moacEdicion;
    const MemTable& c = m_cargo.TablaRegistro();
    const bool agencia = SesionActiva.TipoUsuario == u"1"_s;
    const bool soporta = m_cargo.ConFila() && c.value(u"V_COD_AGE_SOP"_s).toString() == SesionActiva.CodAgencia;
    bool datos = insercion, precios = insercion || edicion;
    if (agencia && !insercion) {
        datos = false;
        precios = false;
    }
    m_tipo->setHabilitado(datos);
    m_unidades->setEnabled(datos);
    m_obs->setEnabled(agencia ? insercion : precios);
    // Shipment and pickup exclude each other: text in one box locks the other. Both are locked
    // outside an insertion and also when ParaRegistro holds, whatever the boxes contain.
    const bool registro = !m_cargo.ParaRegistro() && !edicion && datos;
    m_envio->setEnabled(registro && m_recogida->text().trimmed().isEmpty());
    m_recogida->setEnabled(registro && m_envio->text().trimmed().isEmpty());
    m_lbPrecioRep->setVisible(!(agencia && !insercion && soporta));
    m_precioRep->setVisible(m_lbPrecioRep->isVisible());
    m_precioRep->setEnabled(precios);
    // A branch user gets the borne price just on an existing charge that the session's own branch
    // bears; other users get it in every mode.
    const bool verSop = !agencia || (!insercion && soporta);
    m_lbPrecioSop->setVisible(verSop);
    m_precioSop->setVisible(verSop);
    m_precioSop->setEnabled(precios && !agencia);
}

// Refreshes the page from the row, and blanks the row's fields when there is none. The proposal
// asked for by the argument also needs an insertion in progress, so an existing charge keeps its
// stored prices when it is shown.
void PaginaAlta::Muestra(bool proponer)
{
    MemTable& c = m_cargo.TablaRegistro();
    const bool fila = m_cargo.ConFila();
    m_tipo->codigo()->setText(fila ? c.value(u"V_COD_TIPO_CAR"_s).toString() : QString());
    m_tipo->Describe(consultas().tbConsTipoCar, u"V_DES"_s);
    MuestraEnvio();
    const bool editando = fila && c.state() != MemTable::State::Browse;
    // Setting values needs a row being edited, so a row in browse state is shown as it is. Prices
    // are rounded to the session's currency decimals and units to 2, so 3.14159 units become 3.14.
    if (editando && m_cargo.Modo() != TModoAperturaCargos::moacConsulta) {
        c.setValue(u"F_PRECIO_REP"_s, Redondea(SesionActiva.DecimalesMoneda, c.value(u"F_PRECIO_REP"_s).toDouble()));
        c.setValue(u"F_PRECIO_SOP"_s, Redondea(SesionActiva.DecimalesMoneda, c.value(u"F_PRECIO_SOP"_s).toDouble()));
        c.setValue(u"F_UNIDADES"_s, Redondea(2, c.value(u"F_UNIDADES"_s).toDouble()));
        // A date already in the row stays, such as the server's day that DefectosInsercion sets
        // for a cover report.
        if (c.value(u"D_FECHA"_s).isEmpty())
            c.setValue(u"D_FECHA"_s, core::DateTime::today());
    }
    m_fecha->setText(fila && !c.value(u"D_FECHA"_s).isEmpty() ? c.value(u"D_FECHA"_s).toDateTime().date().toString(u"dd/MM/yyyy"_s) : QString());
    muestraRepartidor();
    muestraRevision();
    MuestraAlta();
    // In consultation, value and weight are columns of the charge row itself. In the other modes
    // they come from DefectosInsercion or the exit handlers, so they are not touched here.
    if (fila && m_cargo.Modo() == TModoAperturaCargos::moacConsulta) {
        m_valor->setText(textoImporte(c.value(u"F_VALOR"_s).toDouble(), u" €"_s));
        // The weight has one column for shipments and another for pickups; the presence of a
        // shipment code chooses between them.
        const bool conEnvio = !c.value(u"V_COD_ENVIO"_s).toString().isEmpty();
        m_peso->setText(textoImporte(c.value(conEnvio ? u"F_PESO_ORI"_s : u"F_PESO_REC"_s).toDouble(), QString()));
    }
    // Runs once the shipment box is filled, because its text decides whether the pickup can be
    // typed, and before the proposal, which sets the price fields again.
    habilita();
    if (proponer && editando && m_cargo.Modo() == TModoAperturaCargos::moacInsercion)
        ProponePrecio();
}

// Gives the three branches of the charge's shipment or, if the row names no shipment, of its
// pickup. The result is empty without a row, without a code or when the read finds nothing; a
// shipment that cannot be read does not fall back to the pickup. The read also moves the shared
// table to that record.
std::optional<cargos::AgenciasRelacion> PaginaAlta::LeeRelacion()
{
    const MemTable& c = m_cargo.TablaRegistro();
    if (!m_cargo.ConFila())
        return std::nullopt;
    const QString envio = c.value(u"V_COD_ENVIO"_s).toString();
    const QString recogida = c.value(u"V_COD_REC"_s).toString().trimmed();
    const MemTable* fila = nullptr;
    if (!envio.isEmpty()) {
        if (leeEnvio(envio))
            fila = &mantenimientos().tbConsEnvio;
    } else if (!recogida.isEmpty() && leeRecogida(recogida)) {
        fila = &mantenimientos().tbConsRecogida;
    }
    if (!fila)
        return std::nullopt;
    return cargos::AgenciasRelacion{fila->value(u"V_COD_AGE_CARGO"_s).toString(), fila->value(u"V_COD_AGE_ORI"_s).toString(),
                                    fila->value(u"V_COD_AGE_DES"_s).toString()};
}
