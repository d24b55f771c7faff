/*
 * Builds and feeds the settlement tab: three rows of read-only amounts, each reading price plus
 * increments plus charges equals total. CargaLiquidacion is the full pass: it refetches the
 * charges, opens the customer and courier settlements if they are closed, then adds up the totals.
 * Bound edits follow their table, while the courier price and increment edits are filled by hand
 * from tbLiqProve. What a user may see is kept twice, in the flags of CargasPestanas and in the
 * field each bound edit reads, so the Muestra methods change both. ConfiguraLiquidacion belongs
 * before the loads, because CargaLiqProve and CalculaTotales read those flags.
 */
#include "shipments/form/LiquidacionEnvio.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbFormatos.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/BinMessage.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataLink.h"
#include "service/ErrorText.h"
#include "service/IConsultasService.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/routines/ServiciosEnvio.h"
#include "shipments/form/TfEnvios.h"

#include <QtCore/QDate>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <deque>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// True with tbEnvios open and holding a row; the loaders test this before they read the shipment's
// key.
bool liquidacionEnvioCargado()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    return envios.isActive() && !envios.isEmpty();
}

// Does not check that there is a current row; the loaders do so through liquidacionEnvioCargado
// first.
QString liquidacionEnvioCampo(const QString& campo)
{
    return fcdmMantenimientos->tbEnvios.value(campo).toString();
}

// The current row's value of the field the edit is bound to; 0 without one.
double liquidacionEnvioEnlazado(const widgets::CurrencyEdit* e)
{
    // An unbound edit, a closed or empty table and a field the table lacks all count as 0. The
    // value comes from the table, so a total does not depend on what the edit happens to display.
    const widgets::DataLink* enlace = e ? e->dataLink() : nullptr;
    const MemTable* tabla = enlace ? enlace->table() : nullptr;
    if (!tabla || !tabla->isActive() || tabla->isEmpty() || !tabla->hasField(enlace->fieldName()))
        return 0;
    return tabla->value(enlace->fieldName()).toDouble();
}

// For the unbound courier edits: CargaLiqProve puts the number in the edit itself and there is no
// table behind it to read.
double liquidacionEnvioValor(const widgets::CurrencyEdit* e)
{
    return e ? e->value().toDouble() : 0;
}

} // namespace

LiquidacionEnvio::LiquidacionEnvio(TfEnvios& form) : m_form(form)
{
    // The page must already exist with a layout, and that layout must be a QVBoxLayout, because
    // the static_cast at the end of the constructor does not check it.
    QWidget* pagina = m_form.Pestana(u"tsLiquidacion"_s);
    Q_ASSERT(pagina && pagina->layout());
    // One row a settlement: price + increments (number X price, total) + charges (number, total) = total.
    const auto panel = [pagina](const QString& nombre, const QString& titulo, const QString& sufijo, bool datosCliente) {
        // The page becomes the Qt parent and deletes the panel, so the three public pointers do
        // not own what they point to.
        auto* pn = new QWidget(pagina);
        pn->setObjectName(nombre);
        auto* capa = new QVBoxLayout(pn);
        capa->setContentsMargins(0, 0, 0, 0);
        auto* grupo = new QGroupBox(titulo, pn);
        // mid(2) drops the "pn" prefix: pnEnvLiqCli gives gbEnvLiqCli.
        grupo->setObjectName(u"gb"_s + nombre.mid(2));
        capa->addWidget(grupo);
        auto* fila = new QHBoxLayout(grupo);
        const auto etiqueta = [grupo, fila](const QString& nombre, const QString& texto) {
            auto* l = new QLabel(texto, grupo);
            l->setObjectName(nombre);
            fila->addWidget(l);
        };
        const auto importe = [grupo, fila](const QString& nombre) {
            auto* e = new widgets::CurrencyEdit(grupo);
            e->setObjectName(nombre);
            e->setReadOnly(true);
            // Counts are reals, amounts the currency's.
            e->setTag(nombre.contains(u"Num") ? 2 : 0);
            fila->addWidget(e);
        };
        // The prefix tells how an edit gets its value: cedb edits are bound by enlaza, ce edits
        // are written with setValue. The customer row thus has cedbPrecio and the delivery row
        // cePrecioDis. edit() finds them by these exact names.
        const QString datos = datosCliente ? u"cedb"_s : u"ce"_s;
        etiqueta(u"lbPrecio"_s + sufijo, u"Precio"_s);
        importe(datos + u"Precio"_s + sufijo);
        etiqueta(u"lbMas1"_s + sufijo, u"+"_s);
        etiqueta(u"lbIncremento"_s + sufijo, u"Incremento"_s);
        importe(datos + u"NumInc"_s + sufijo);
        etiqueta(u"lbPor"_s + sufijo, u"X"_s);
        importe(datos + u"PrecioInc"_s + sufijo);
        importe(datos + u"TotalInc"_s + sufijo);
        etiqueta(u"lbMas2"_s + sufijo, u"+"_s);
        etiqueta(u"lbCargos"_s + sufijo, u"Cargos"_s);
        // The charges are bound in all three rows, so their prefix does not depend on
        // datosCliente.
        importe(u"cedbNumCargos"_s + sufijo);
        importe(u"cedbTotalCargos"_s + sufijo);
        etiqueta(u"lbIgual"_s + sufijo, u"="_s);
        // Not bound to any field; CalculaTotales writes it.
        importe(u"ceTotal"_s + sufijo);
        pagina->layout()->addWidget(pn);
        return pn;
    };
    pnEnvLiqCli = panel(u"pnEnvLiqCli"_s, u"Liquidaciones cliente"_s, QString(), true);
    pnEnvLiqProveDis = panel(u"pnEnvLiqProveDis"_s, u"Liquidaciones proveedoras de distribución"_s, u"Dis"_s, false);
    pnEnvLiqProveRec = panel(u"pnEnvLiqProveRec"_s, u"Liquidaciones proveedoras de recogidas"_s, u"Rec"_s, false);
    // Only the customer row starts visible. Nothing in this class shows the courier panels again;
    // they are public members and can be shown from outside.
    pnEnvLiqProveDis->hide();
    pnEnvLiqProveRec->hide();
    static_cast<QVBoxLayout*>(pagina->layout())->addStretch(1);
}

// Needs the edits built by the constructor and both data modules in place, since enlaza takes the
// addresses of their tables.
void LiquidacionEnvio::Enlaza()
{
    // As designed: every edit on its field.
    enlaza(true, true, true);
}

void LiquidacionEnvio::RegistraComandos()
{
    // The lambda keeps this, so the object has to be alive whenever the command runs.
    m_form.Comandos().registra(m_form.Boton(u"tbtnLiqEnv"_s), [this] { LiquidaEnvio(); });
}

widgets::CurrencyEdit* LiquidacionEnvio::edit(const QString& nombre) const
{
    // Searches all descendants of the form, so a name must be unique in the whole form and match
    // the one given in the constructor. Callers use the result without a null test.
    auto* e = m_form.findChild<widgets::CurrencyEdit*>(nombre);
    Q_ASSERT(e);
    return e;
}

// --- loaders ---

void LiquidacionEnvio::CargaLiquidacion()
{
    // The totals read the charge tables and the courier edits, so the three loads come before
    // CalculaTotales.
    CargaLiqCargos();
    CargaLiqCli();
    CargaLiqProve();
    CalculaTotales();
    m_form.CargasPestanas().MuestraTotalesLiquidacion();
    // Without a shipment the panels are disabled, not hidden; CargaLiqCargos has then closed the
    // charge tables, so their amounts count as 0.
    const bool cargado = liquidacionEnvioCargado();
    for (QWidget* pn : {pnEnvLiqCli, pnEnvLiqProveDis, pnEnvLiqProveRec})
        pn->setEnabled(cargado);
}

void LiquidacionEnvio::CargaLiqCargos()
{
    TfcdmConsultas& c = *fcdmConsultas;
    MemTable* tablas[] = {&c.tbConsLiqCargosSop, &c.tbConsLiqCargosRepR, &c.tbConsLiqCargosRepD};
    // A deque builds each guard in place and never relocates it as it grows, as a vector would.
    // The guards last until the method returns, on the early exit too, and so span both the
    // closing and the fetch.
    std::deque<dataset::FrozenControls> controles;
    for (MemTable* t : tablas) {
        controles.emplace_back(*t);
        t->close();
    }
    // The tables stay closed here, so no charges of an earlier shipment remain.
    if (!liquidacionEnvioCargado())
        return;
    // The short code: the charge branch and the delivery note, without the origin branch.
    const QString codigo = liquidacionEnvioCampo(u"V_COD_AGE_CARGO"_s) + liquidacionEnvioCampo(u"V_ALBARAN"_s);
    // Charge branch 001 and delivery note 555 give 001555. LiquidaEnvio, by contrast, sends the
    // origin branch as well.
    c.tbConsLiqCargosSop.setParam(u"V_COD_ENVIO"_s, codigo);
    c.tbConsLiqCargosSop.setParam(u"V_COD_AGE_SOP"_s, liquidacionEnvioCampo(u"V_COD_AGE_CARGO"_s));
    c.tbConsLiqCargosRepR.setParam(u"V_COD_ENVIO"_s, codigo);
    // The courier charges differ in the branch they are asked for: the origin for pickup, the
    // destination for delivery.
    c.tbConsLiqCargosRepR.setParam(u"V_COD_AGE_CARGA"_s, liquidacionEnvioCampo(u"V_COD_AGE_ORI"_s));
    c.tbConsLiqCargosRepD.setParam(u"V_COD_ENVIO"_s, codigo);
    c.tbConsLiqCargosRepD.setParam(u"V_COD_AGE_CARGA"_s, liquidacionEnvioCampo(u"V_COD_AGE_DES"_s));
    QList<TMaestroDetalle> peticion;
    for (MemTable* t : tablas)
        peticion.append({t, nullptr, QString()});
    fClientDataModule->TraeMaestroDetalle(peticion, ServiceKind::ConsultasService);
}

void LiquidacionEnvio::CargaLiqCli()
{
    MemTable& liquidacion = fcdmMantenimientos->tbLiqCli;
    const dataset::FrozenControls controles(liquidacion);
    // An open table is taken as current and is not compared with the shipment shown. A caller that
    // wants fresh data closes it first, as LiquidaEnvio and MostrarEnvio::CierraTablasEnvio do.
    if (!liquidacionEnvioCargado() || liquidacion.isActive())
        return;
    CargasEnvio::AsignaParamClaveEnvio(
        {liquidacionEnvioCampo(u"V_COD_AGE_CARGO"_s), liquidacionEnvioCampo(u"V_COD_AGE_ORI"_s), liquidacionEnvioCampo(u"V_ALBARAN"_s)},
        liquidacion);
    liquidacion.open();
}

void LiquidacionEnvio::CargaLiqProve()
{
    if (!liquidacionEnvioCargado())
        return;
    MemTable& liquidacion = fcdmMantenimientos->tbLiqProve;
    const dataset::FrozenControls controles(liquidacion);
    // Only the fetch is skipped for an open table. The edits below are refilled on each call with
    // a shipment loaded, so a change in what the user may see takes effect without another
    // request.
    if (!liquidacion.isActive()) {
        CargasEnvio::AsignaParamClaveEnvio(
            {liquidacionEnvioCampo(u"V_COD_AGE_CARGO"_s), liquidacionEnvioCampo(u"V_COD_AGE_ORI"_s), liquidacionEnvioCampo(u"V_ALBARAN"_s)},
            liquidacion);
        liquidacion.open();
    }
    // One table drives both the reset and the fill. The edit names lack the suffix, which is added
    // on use: cePrecio plus Dis gives cePrecioDis.
    static const std::pair<const char16_t*, const char16_t*> columnas[] = {
        {u"ceNumInc", u"I_NUM_INC"}, {u"cePrecioInc", u"F_PRECIO_INC"}, {u"cePrecio", u"F_PRECIO"}, {u"ceTotalInc", u"F_TOTAL_INC"}};
    // Zeroed first because a kind with no row, or one the user may not see, is not written below
    // and would keep the previous shipment's amounts.
    for (const QString& sufijo : {u"Dis"_s, u"Rec"_s})
        for (const auto& [nombre, campo] : columnas)
            edit(QString::fromUtf16(nombre) + sufijo)->setValue(0);
    const CargasPestanasEnvio& cargas = m_form.CargasPestanas();
    // The rows are read by index, which leaves the table's current row where it was.
    const int transito = liquidacion.fieldIndex(u"V_TRANSITO"_s);
    for (int fila = 0; fila < liquidacion.recordCount(); ++fila) {
        // Only "D" counts as delivery; any other value, an empty one included, is treated as
        // pickup.
        const bool distribucion = liquidacion.valueAt(fila, transito).toString() == u"D";
        if (!(distribucion ? cargas.VerLiqDistribucion() : cargas.VerLiqRecogida()))
            continue;
        // setValue replaces and does not add: two "D" rows priced 10 and 12 leave 12 in
        // cePrecioDis, not 22.
        for (const auto& [nombre, campo] : columnas)
            edit(QString::fromUtf16(nombre) + (distribucion ? u"Dis"_s : u"Rec"_s))
                ->setValue(liquidacion.valueAt(fila, liquidacion.fieldIndex(QString::fromUtf16(campo))));
    }
}

void LiquidacionEnvio::CalculaTotales()
{
    const CargasPestanasEnvio& cargas = m_form.CargasPestanas();
    const int decimales = SesionActiva.DecimalesMoneda;
    const auto r = [decimales](double v) { return Redondea(decimales, v); };
    // Each part is rounded before the addition, so the total matches the rounded amounts: with two
    // decimals, three parts of 1.004 give 3.00, where rounding their sum would give 3.01. A
    // settlement that is not shown is skipped and its total edit keeps its last value.
    if (cargas.VerLiqCliente())
        edit(u"ceTotal"_s)
            ->setValue(r(liquidacionEnvioEnlazado(edit(u"cedbPrecio"_s))) + r(liquidacionEnvioEnlazado(edit(u"cedbTotalInc"_s)))
                       + r(liquidacionEnvioEnlazado(edit(u"cedbTotalCargos"_s))));
    // The courier prices are not rounded before the sum.
    for (const auto& [ver, sufijo] : {std::pair{cargas.VerLiqDistribucion(), u"Dis"_s}, std::pair{cargas.VerLiqRecogida(), u"Rec"_s}})
        if (ver)
            edit(u"ceTotal"_s + sufijo)
                ->setValue(liquidacionEnvioValor(edit(u"ceTotalInc"_s + sufijo)) + liquidacionEnvioValor(edit(u"cePrecio"_s + sufijo))
                           + r(liquidacionEnvioEnlazado(edit(u"cedbTotalCargos"_s + sufijo))));
}

// --- who sees what ---

void LiquidacionEnvio::ConfiguraLiquidacion()
{
    switch (SesionActiva.TipoUsuario.toInt()) {
    case 1: {
        // Everything is hidden first, so nothing allowed for the previous shipment carries over,
        // even when no shipment is loaded.
        MuestraLiqCliente(false);
        MuestraLiqDistribucion(false);
        MuestraLiqRecogida(false);
        if (!liquidacionEnvioCargado())
            return;
        const QString& agencia = SesionActiva.CodAgencia;
        // The three tests are independent, so a branch with two roles sees two settlements. For a
        // shipment charged and collected by 001 and delivered by 002, branch 001 sees customer and
        // pickup, and 002 sees delivery.
        if (liquidacionEnvioCampo(u"V_COD_AGE_CARGO"_s) == agencia)
            MuestraLiqCliente(true);
        if (liquidacionEnvioCampo(u"V_COD_AGE_ORI"_s) == agencia)
            MuestraLiqRecogida(true);
        if (liquidacionEnvioCampo(u"V_COD_AGE_DES"_s) == agencia)
            MuestraLiqDistribucion(true);
        break;
    }
    // These types see all three settlements whatever the branches, with or without a shipment
    // loaded.
    case 2:
    case 3:
        MuestraLiqCliente(true);
        MuestraLiqDistribucion(true);
        MuestraLiqRecogida(true);
        break;
    default:
        // Customers and departments keep the designed bindings.
        break;
    }
}

// setLiquidacionCargada takes the three flags together, so the other two are read and passed back
// unchanged; nullopt likewise leaves the other groups' bindings alone.
void LiquidacionEnvio::MuestraLiqCliente(bool muestra)
{
    CargasPestanasEnvio& cargas = m_form.CargasPestanas();
    cargas.setLiquidacionCargada(muestra, cargas.VerLiqDistribucion(), cargas.VerLiqRecogida());
    enlaza(muestra, std::nullopt, std::nullopt);
}

// Only the two charge edits are rebound at once. The price and increment edits have no binding and
// follow the new flag at the next CargaLiqProve.
void LiquidacionEnvio::MuestraLiqDistribucion(bool muestra)
{
    CargasPestanasEnvio& cargas = m_form.CargasPestanas();
    cargas.setLiquidacionCargada(cargas.VerLiqCliente(), muestra, cargas.VerLiqRecogida());
    enlaza(std::nullopt, muestra, std::nullopt);
}

// As with delivery, cePrecioRec and the increment edits change only when CargaLiqProve runs again.
void LiquidacionEnvio::MuestraLiqRecogida(bool muestra)
{
    CargasPestanasEnvio& cargas = m_form.CargasPestanas();
    cargas.setLiquidacionCargada(cargas.VerLiqCliente(), cargas.VerLiqDistribucion(), muestra);
    enlaza(std::nullopt, std::nullopt, muestra);
}

void LiquidacionEnvio::enlaza(std::optional<bool> cliente, std::optional<bool> distribucion, std::optional<bool> recogida)
{
    // Each table used here needs a CF_CERO field, since any of these edits can be switched to it.
    MemTable* liquidacion = &fcdmMantenimientos->tbLiqCli;
    TfcdmConsultas& c = *fcdmConsultas;
    const struct {
        const char16_t* edit;
        MemTable* tabla;
        const char16_t* campo;
        // Refers to the parameters, which is valid because the array lives only for this call; a
        // static array would keep references to arguments that are gone.
        const std::optional<bool>& muestra;
    } enlaces[] = {
        {u"cedbPrecio", liquidacion, u"F_PRECIO", cliente},
        {u"cedbNumInc", liquidacion, u"I_NUM_INC", cliente},
        {u"cedbPrecioInc", liquidacion, u"F_PRECIO_INC", cliente},
        {u"cedbTotalInc", liquidacion, u"F_TOTAL_INC", cliente},
        {u"cedbNumCargos", &c.tbConsLiqCargosSop, u"I_NUM", cliente},
        {u"cedbTotalCargos", &c.tbConsLiqCargosSop, u"F_TOTAL", cliente},
        {u"cedbNumCargosDis", &c.tbConsLiqCargosRepD, u"I_NUM", distribucion},
        {u"cedbTotalCargosDis", &c.tbConsLiqCargosRepD, u"F_TOTAL", distribucion},
        {u"cedbNumCargosRec", &c.tbConsLiqCargosRepR, u"I_NUM", recogida},
        {u"cedbTotalCargosRec", &c.tbConsLiqCargosRepR, u"F_TOTAL", recogida},
    };
    // A hidden amount reads the zero field.
    for (const auto& e : enlaces)
        if (e.muestra)
            edit(QString::fromUtf16(e.edit))->bind(e.tabla, *e.muestra ? QString::fromUtf16(e.campo) : u"CF_CERO"_s);
}

// --- "Liquidar envío" ---

void LiquidacionEnvio::LiquidaEnvio()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios))
        return;
    // The key is copied before the service calls, so the check and the settlement work on the same
    // shipment.
    const QString cargo = liquidacionEnvioCampo(u"V_COD_AGE_CARGO"_s);
    const QString ori = liquidacionEnvioCampo(u"V_COD_AGE_ORI"_s);
    const QString albaran = liquidacionEnvioCampo(u"V_ALBARAN"_s);
    // On a true answer the user gets the service's message and nothing is settled or reloaded.
    if (fClientDataModule->ServicioConsultas()->ExisteEnvioLiqCerr(cargo, ori, albaran)) {
        const contract::ErrorText texto = contract::ErrorText::of("ConsultasService", "ExisteEnvioLiqCerr", "Result", true);
        MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
        return;
    }
    CargaLiqCargos();
    const QString tipo = liquidacionEnvioCampo(u"V_TIPO_ENV"_s);
    // Type "N" sends a single blank, "R" the session's regional centre, and any other type a null
    // string.
    const QString centro = tipo == u"N" ? u" "_s : tipo == u"R" ? SesionActiva.CodCentroRegional : QString();
    // Today by this machine's clock, passed for both date arguments.
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    // mid(1, 36) skips the first character and keeps the next 36, which strips the braces from a
    // 38-character braced GUID. The shipment goes as its three key parts run together: 001, 002
    // and 555 give 001002555.
    EjecutaLiquidacion(fClientDataModule->Message->clientId().mid(1, 36), centro, cargo + ori + albaran, hoy, hoy, true, false,
                       fcdmMantenimientos->rcRemoteCommand, u"PA_LIQ_CLI"_s, QString(), u"<Root></Root>"_s, false, false, false, false);
    // CargaLiqCli returns at once on an open table, so without this close the tab would go on
    // showing the amounts from before the settlement.
    fcdmMantenimientos->tbLiqCli.close();
    CargaLiqCli();
    // The totals come after both reloads. The courier settlements are not read again here, so
    // their edits enter the sum with the values they had.
    CargaLiqCargos();
    CalculaTotales();
    m_form.CargasPestanas().MuestraTotalesLiquidacion();
    MuestraMensaje(rsgInformacion.text(), u"Proceso finalizado"_s, MB_ICONINFORMATION, MB_OK);
}
