/*
 * Shows what the shown shipment's customer, delivery courier and pickup courier settlements come
 * to, one row each, and settles the shipment again on demand. The constructor builds the rows,
 * Crea binds their edits and registers the commands, and ConfiguraLiquidacion sets the m_ver flags
 * that decide which rows are summed and rounded. CargaLiquidacion works in a fixed order: charges,
 * customer settlement, courier settlements, sums, rounding. Customer amounts and all charge
 * figures reach their edits through table bindings, while CargaLiqProve copies the courier prices
 * and increments in, so the helpers read either the bound field or the edit itself.
 */
#include "shipments/form/PaginaLiquidacion.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/BinMessage.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataLink.h"
#include "service/ErrorText.h"
#include "service/IConsultasService.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/TfLiqCargosRep.h"
#include "shipments/form/TfLiqCargosSop.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/ServiciosEnvio.h"

#include <QtCore/QDate>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using widgets::CurrencyEdit;

namespace envios {

namespace {

QString paginaLiquidacionNombre(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// The current row's value of the field the edit is bound to; 0 without one.
double paginaLiquidacionEnlazado(const CurrencyEdit* e)
{
    const widgets::DataLink* enlace = e->dataLink();
    const MemTable* tabla = enlace ? enlace->table() : nullptr;
    // Each test guards the next one: an unbound edit, a closed or empty table or an absent field
    // counts as 0, so a row without charges adds nothing to its total.
    if (!tabla || !tabla->isActive() || tabla->isEmpty() || !tabla->hasField(enlace->fieldName()))
        return 0;
    return tabla->value(enlace->fieldName()).toDouble();
}

// Serves the courier prices and increments, which have no bound field: their figure exists only in
// the edit, where CargaLiqProve put it.
double paginaLiquidacionValor(const CurrencyEdit* e)
{
    return e->value().toDouble();
}

// An empty value stays null instead of becoming 0, so an edit without a figure does not turn into
// a zero amount. With decimales at 2, 12.346 becomes 12.35.
void paginaLiquidacionRedondea(CurrencyEdit* e, const core::Variant& v, int decimales)
{
    e->setValue(v.isEmpty() ? core::Variant::null() : core::Variant(Redondea(decimales, v.toDouble())));
}

// In place: the edit's own value rounded.
void paginaLiquidacionEnSitio(CurrencyEdit* e, int decimales)
{
    paginaLiquidacionRedondea(e, e->value(), decimales);
}

// Bound: the value of the field it shows, rounded.
void paginaLiquidacionDelCampo(CurrencyEdit* e, int decimales)
{
    widgets::DataLink* enlace = e->dataLink();
    // A missing link, a closed table or an absent field leaves the edit as it was; nothing is
    // cleared here.
    if (enlace && enlace->table() && enlace->table()->isActive() && enlace->table()->hasField(enlace->fieldName()))
        paginaLiquidacionRedondea(e, enlace->table()->value(enlace->fieldName()), decimales);
}

} // namespace

PaginaLiquidacion::PaginaLiquidacion(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(paginaLiquidacionNombre(Nombre), u"&Liquidación"_s, contexto, padre), m_propio(std::move(propio))
{
    ConBarra(paginaLiquidacionNombre(Barra), {{paginaLiquidacionNombre(Liquidar), u"Liquidar envío"_s}});
    // Each call appends its row to the page's layout and fills the Importes passed to it, so the
    // order of the calls is the order on screen, and Crea can count on the edit pointers being
    // set.
    m_panelCliente = panel(paginaLiquidacionNombre(PanelCliente), u"Liquidaciones cliente"_s, QString(),
                           paginaLiquidacionNombre(CargosCliente), m_cliente);
    m_panelDistribucion = panel(paginaLiquidacionNombre(PanelDistribucion), u"Liquidaciones proveedoras de distribución"_s,
                                paginaLiquidacionNombre(SufijoDistribucion), paginaLiquidacionNombre(CargosDistribucion), m_distribucion);
    m_panelRecogida = panel(paginaLiquidacionNombre(PanelRecogida), u"Liquidaciones proveedoras de recogidas"_s,
                            paginaLiquidacionNombre(SufijoRecogida), paginaLiquidacionNombre(CargosRecogida), m_recogida);
    m_panelDistribucion->hide();
    m_panelRecogida->hide();
    // The stretch takes the height left over and keeps the rows at the top. It has to follow the
    // panel calls, which append to the same layout.
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
}

// One row a settlement: price + increments (number X price, total) + charges (number, list, total) = total.
QWidget* PaginaLiquidacion::panel(const QString& nombre, const QString& titulo, const QString& sufijo, const QString& cargos,
                                  Importes& importes)
{
    auto* pn = new QWidget(this);
    pn->setObjectName(nombre);
    auto* capa = new QVBoxLayout(pn);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* grupo = new QGroupBox(titulo, pn);
    // Swaps the two-letter prefix: "pnEnvLiqCli" gives a group box named "gbEnvLiqCli".
    grupo->setObjectName(u"gb"_s + nombre.mid(2));
    capa->addWidget(grupo);
    auto* fila = new QHBoxLayout(grupo);
    // The suffix keeps the names of the three rows apart: "lbPrecio" stays as it is for the
    // customer and becomes "lbPrecioDis" for the delivery courier and "lbPrecioRec" for the pickup
    // one.
    const auto etiqueta = [grupo, fila, &sufijo](const QString& nombre, const QString& texto) {
        auto* l = new QLabel(texto, grupo);
        l->setObjectName(nombre + sufijo);
        fila->addWidget(l);
    };
    const auto importe = [grupo, fila, &sufijo](const QString& nombre) {
        auto* e = new CurrencyEdit(grupo);
        e->setObjectName(nombre + sufijo);
        e->setReadOnly(true);
        // Counts are reals, amounts the currency's.
        e->setTag(nombre.contains(u"Num") ? 2 : 0);
        fila->addWidget(e);
        return e;
    };
    // The customer's row shows its settlement's fields, a courier's row the values put in it.
    const QString datos = sufijo.isEmpty() ? u"cedb"_s : u"ce"_s;
    etiqueta(u"lbPrecio"_s, u"Precio"_s);
    importes.precio = importe(datos + u"Precio"_s);
    etiqueta(u"lbMas1"_s, u"+"_s);
    etiqueta(u"lbIncremento"_s, u"Incremento"_s);
    importes.numInc = importe(datos + u"NumInc"_s);
    etiqueta(u"lbPor"_s, u"X"_s);
    importes.precioInc = importe(datos + u"PrecioInc"_s);
    importes.totalInc = importe(datos + u"TotalInc"_s);
    etiqueta(u"lbMas2"_s, u"+"_s);
    etiqueta(u"lbCargos"_s, u"Cargos"_s);
    // The charge count and charge total take the "cedb" prefix in the courier rows too, because
    // enlaza binds them to a charge table in all three rows. The final total below takes "ce"
    // throughout, as it is computed and has no field.
    importes.numCargos = importe(u"cedbNumCargos"_s);
    importes.cargos = new QPushButton(u"Cargos"_s, grupo);
    importes.cargos->setObjectName(cargos);
    importes.cargos->setToolTip(u"Listado de cargos de la liquidación"_s);
    fila->addWidget(importes.cargos);
    importes.totalCargos = importe(u"cedbTotalCargos"_s);
    etiqueta(u"lbIgual"_s, u"="_s);
    importes.total = importe(u"ceTotal"_s);
    layout()->addWidget(pn);
    return pn;
}

void PaginaLiquidacion::Crea(ComandosFormulario& comandos)
{
    // As designed: every edit on its field.
    enlaza(true, true, true);
    comandos.registra(Boton(paginaLiquidacionNombre(Liquidar)), [this] { LiquidaEnvio(); });
    const struct {
        const Importes& importes;
        bool soporte, distribucion;
    } listas[] = {{m_cliente, true, false}, {m_distribucion, false, true}, {m_recogida, false, false}};
    // The handlers copy the edit pointer and the two flags because listas is gone once Crea
    // returns. The customer's row is the one with soporte; between the courier rows, distribucion
    // tells delivery (true) from pickup (false).
    for (const auto& l : listas)
        comandos.registra(l.importes.cargos, [this, cuenta = l.importes.numCargos, soporte = l.soporte, distribucion = l.distribucion] {
            abreCargos(*cuenta, soporte, distribucion);
        });

    TfcdmConsultas& c = consultas();
    m_contexto.cargador->Registra(this, {[&c] {
                                            return QList<TMaestroDetalle>{{&c.tbConsLiqCargosSop, nullptr, {}},
                                                                          {&c.tbConsLiqCargosRepR, nullptr, {}},
                                                                          {&c.tbConsLiqCargosRepD, nullptr, {}}};
                                        },
                                        {},
                                        {},
                                        {}});
    // Gives the loader this page's own fetch, so the parameters of the shown shipment are set just
    // before the three tables are requested.
    m_contexto.cargador->setTrae(this, [this](const QList<TMaestroDetalle>& entradas) { traeCargos(entradas); });
}

void PaginaLiquidacion::Muestra()
{
    CargaLiquidacion();
}

void PaginaLiquidacion::TrasMostrarEnvio()
{
    CargaLiquidacion();
}

QStringList PaginaLiquidacion::BotonesReglas() const
{
    return {paginaLiquidacionNombre(Liquidar)};
}

void PaginaLiquidacion::PasoMostrar(bool sesionConPerfil)
{
    // Without a profile the visibility is left untouched. With one, user type "3" alone gets the
    // tab from this step; PasoPerfil decides by the profile's option instead.
    if (sesionConPerfil)
        setVisibleEnPaginas(SesionActiva.TipoUsuario == u"3");
}

void PaginaLiquidacion::PasoPerfil(const OpcionPerfil& opcion)
{
    // An option the profile does not carry counts as false, which hides the tab.
    setVisibleEnPaginas(opcion(u"PesLiq"_s).value_or(false));
}

void PaginaLiquidacion::CompruebaPermisos(bool tienePerfil)
{
    setHabilitado(paginaLiquidacionNombre(Liquidar),
                  tienePerfil && m_contexto.ventana.DerechoPerfil() == u"LE" && !envio().Anulado());
}

void PaginaLiquidacion::MarcaAnulado(bool)
{
    // The argument is ignored and the shown shipment is asked instead, so its state must be up to
    // date before this is called.
    setHabilitado(paginaLiquidacionNombre(Liquidar), envio().Editable());
}

void PaginaLiquidacion::ReglasTrasMostrar()
{
    ConfiguraLiquidacion();
}

// --- loaders ---

void PaginaLiquidacion::CargaLiquidacion()
{
    // The order matters: CalculaTotales reads what the three loads left in the fields and the
    // courier edits, and must run before those edits are rounded. With 2 decimals, a courier price
    // of 10.004, increments of 2.004 and charges of 1.00 add up to 13.008, shown as 13.01;
    // rounding the edits first would give 10.00 + 2.00 + 1.00 = 13.00.
    CargaLiqCargos();
    CargaLiqCli();
    CargaLiqProve();
    CalculaTotales();
    MuestraTotalesLiquidacion();
    const bool cargado = envio().Cargado();
    for (QWidget* pn : {m_panelCliente, m_panelDistribucion, m_panelRecogida})
        pn->setEnabled(cargado);
}

void PaginaLiquidacion::CargaLiqCargos()
{
    m_contexto.cargador->Carga(this);
}

void PaginaLiquidacion::traeCargos(const QList<TMaestroDetalle>& entradas)
{
    TfcdmConsultas& c = consultas();
    const QString cargo = envio().Valor(u"V_COD_AGE_CARGO"_s);
    // The short code: the charge branch and the delivery note, without the origin branch.
    const QString codigo = cargo + envio().Valor(u"V_ALBARAN"_s);
    // All three queries get the same code and differ in the branch: the charge branch for the
    // customer's charges, the origin for the pickup courier's, the destination for the delivery
    // courier's. With charge branch "A", origin "B" and delivery note "7", the code is "A7".
    c.tbConsLiqCargosSop.setParam(u"V_COD_ENVIO"_s, codigo);
    c.tbConsLiqCargosSop.setParam(u"V_COD_AGE_SOP"_s, cargo);
    c.tbConsLiqCargosRepR.setParam(u"V_COD_ENVIO"_s, codigo);
    c.tbConsLiqCargosRepR.setParam(u"V_COD_AGE_CARGA"_s, envio().Valor(u"V_COD_AGE_ORI"_s));
    c.tbConsLiqCargosRepD.setParam(u"V_COD_ENVIO"_s, codigo);
    c.tbConsLiqCargosRepD.setParam(u"V_COD_AGE_CARGA"_s, envio().Valor(u"V_COD_AGE_DES"_s));
    m_propio.traeConsultas(entradas);
}

void PaginaLiquidacion::CargaLiqCli()
{
    MemTable& liquidacion = mantenimientos().tbLiqCli;
    const dataset::FrozenControls controles(liquidacion);
    // An open table is taken as already holding the settlement, so a caller that needs fresh
    // figures must close it first, as LiquidaEnvio does.
    if (!envio().Cargado() || liquidacion.isActive())
        return;
    CargasEnvio::AsignaParamClaveEnvio(envio().Clave(), liquidacion);
    liquidacion.open();
}

void PaginaLiquidacion::CargaLiqProve()
{
    // The courier edits keep their figures on this path; within CargaLiquidacion it is
    // MuestraTotalesLiquidacion that empties them afterwards.
    if (!envio().Cargado())
        return;
    MemTable& liquidacion = mantenimientos().tbLiqProve;
    const dataset::FrozenControls controles(liquidacion);
    // Only the fetch depends on the table being closed. The copy into the edits runs on every call
    // with a shipment, so a change in the m_ver flags takes effect without another request.
    if (!liquidacion.isActive()) {
        CargasEnvio::AsignaParamClaveEnvio(envio().Clave(), liquidacion);
        liquidacion.open();
    }
    // Pointers to members let one list of fields serve both courier rows. Charges and total are
    // absent because they come from the bindings and from CalculaTotales.
    const std::pair<CurrencyEdit* Importes::*, const char16_t*> columnas[] = {{&Importes::numInc, u"I_NUM_INC"},
                                                                               {&Importes::precioInc, u"F_PRECIO_INC"},
                                                                               {&Importes::precio, u"F_PRECIO"},
                                                                               {&Importes::totalInc, u"F_TOTAL_INC"}};
    // Both rows start at 0 because the loop below writes only the kinds that it finds and that may
    // be seen. Without this, a shipment with no pickup settlement would go on showing the pickup
    // amounts of the one before.
    for (const Importes* fila : {&m_distribucion, &m_recogida})
        for (const auto& [importe, campo] : columnas)
            (fila->*importe)->setValue(0);
    const int transito = liquidacion.fieldIndex(u"V_TRANSITO"_s);
    for (int fila = 0; fila < liquidacion.recordCount(); ++fila) {
        // A V_TRANSITO other than "D" counts as pickup. With F_PRECIO at 5 on a "D" row, 3 on a
        // row of another kind and 7 on a second "D" row, delivery ends at 7 and pickup at 3.
        const bool distribucion = liquidacion.valueAt(fila, transito).toString() == u"D";
        if (!(distribucion ? m_verDistribucion : m_verRecogida))
            continue;
        const Importes& importes = distribucion ? m_distribucion : m_recogida;
        for (const auto& [importe, campo] : columnas)
            (importes.*importe)->setValue(liquidacion.valueAt(fila, liquidacion.fieldIndex(QString::fromUtf16(campo))));
    }
}

// --- totals ---

void PaginaLiquidacion::CalculaTotales()
{
    const int decimales = SesionActiva.DecimalesMoneda;
    const auto r = [decimales](double v) { return Redondea(decimales, v); };
    // Each term is rounded before adding, so the total agrees with the rounded figures beside it:
    // with 2 decimals, 10.004 + 2.004 + 1.004 gives 13.00, where rounding only the sum would give
    // 13.01.
    if (m_verCliente)
        m_cliente.total->setValue(r(paginaLiquidacionEnlazado(m_cliente.precio)) + r(paginaLiquidacionEnlazado(m_cliente.totalInc))
                                  + r(paginaLiquidacionEnlazado(m_cliente.totalCargos)));
    // The courier prices are not rounded before the sum.
    for (const auto& [ver, fila] : {std::pair{m_verDistribucion, &m_distribucion}, std::pair{m_verRecogida, &m_recogida}})
        if (ver)
            fila->total->setValue(paginaLiquidacionValor(fila->totalInc) + paginaLiquidacionValor(fila->precio)
                                  + r(paginaLiquidacionEnlazado(fila->totalCargos)));
}

void PaginaLiquidacion::MuestraTotalesLiquidacion()
{
    const int importe = SesionActiva.DecimalesMoneda;
    const int cuenta = SesionActiva.DecimalesReal;
    // The edits cleared here are the ones enlaza does not bind: nothing else would remove the
    // figures set in them for an earlier shipment.
    if (!envio().Cargado()) {
        m_cliente.total->setValue(core::Variant::null());
        for (const Importes* fila : {&m_distribucion, &m_recogida})
            for (CurrencyEdit* e : {fila->precio, fila->numInc, fila->precioInc, fila->totalInc, fila->total})
                e->setValue(core::Variant::null());
        return;
    }
    // The bound figures are taken from their fields again, so repeated calls do not round a
    // rounded value. The total has no field and is rounded in place, which is why CalculaTotales
    // has to come first.
    if (m_verCliente) {
        for (CurrencyEdit* e : {m_cliente.precio, m_cliente.precioInc, m_cliente.totalInc, m_cliente.totalCargos})
            paginaLiquidacionDelCampo(e, importe);
        // Counts use the decimals for reals, not those of the currency.
        for (CurrencyEdit* e : {m_cliente.numInc, m_cliente.numCargos})
            paginaLiquidacionDelCampo(e, cuenta);
        paginaLiquidacionEnSitio(m_cliente.total, importe);
    }
    for (const auto& [vista, fila] : {std::pair{m_verDistribucion, &m_distribucion}, std::pair{m_verRecogida, &m_recogida}}) {
        if (!vista)
            continue;
        for (CurrencyEdit* e : {fila->precio, fila->precioInc, fila->totalInc, fila->total})
            paginaLiquidacionEnSitio(e, importe);
        paginaLiquidacionEnSitio(fila->numInc, cuenta);
        paginaLiquidacionDelCampo(fila->numCargos, cuenta);
        paginaLiquidacionDelCampo(fila->totalCargos, importe);
    }
}

// --- who sees what ---

void PaginaLiquidacion::ConfiguraLiquidacion()
{
    // A user type that is not a number converts to 0 and ends in the default branch.
    switch (SesionActiva.TipoUsuario.toInt()) {
    case 1:
        // Everything is turned off first, then one settlement is turned on for each role the
        // user's branch has in the shipment. If it is both charge and destination branch but not
        // the origin, the customer and delivery rows are seen and pickup is not. Without a
        // shipment all three stay off.
        MuestraLiqCliente(false);
        MuestraLiqDistribucion(false);
        MuestraLiqRecogida(false);
        if (!envio().Cargado())
            return;
        if (envio().CargoPropio())
            MuestraLiqCliente(true);
        if (envio().OrigenPropio())
            MuestraLiqRecogida(true);
        if (envio().DestinoPropio())
            MuestraLiqDistribucion(true);
        break;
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

void PaginaLiquidacion::MuestraLiqCliente(bool muestra)
{
    // The flag and the binding must change together: the sums and the rounding test the flag,
    // while the binding decides what the edit reads. Neither recalculates a total, so the change
    // reaches the totals when CalculaTotales next runs.
    m_verCliente = muestra;
    enlaza(muestra, std::nullopt, std::nullopt);
}

void PaginaLiquidacion::MuestraLiqDistribucion(bool muestra)
{
    m_verDistribucion = muestra;
    enlaza(std::nullopt, muestra, std::nullopt);
}

void PaginaLiquidacion::MuestraLiqRecogida(bool muestra)
{
    m_verRecogida = muestra;
    enlaza(std::nullopt, std::nullopt, muestra);
}

void PaginaLiquidacion::enlaza(std::optional<bool> cliente, std::optional<bool> distribucion, std::optional<bool> recogida)
{
    MemTable* liquidacion = &mantenimientos().tbLiqCli;
    TfcdmConsultas& c = consultas();
    // The courier rows appear with their charges alone, since their other amounts are set by
    // value. Calling with (nullopt, false, nullopt) moves the two delivery charge edits to CF_CERO
    // and leaves the other eight bindings alone. Each table listed here has to offer CF_CERO.
    const struct {
        CurrencyEdit* edit;
        MemTable* tabla;
        const char16_t* campo;
        const std::optional<bool>& muestra;
    } enlaces[] = {
        {m_cliente.precio, liquidacion, u"F_PRECIO", cliente},
        {m_cliente.numInc, liquidacion, u"I_NUM_INC", cliente},
        {m_cliente.precioInc, liquidacion, u"F_PRECIO_INC", cliente},
        {m_cliente.totalInc, liquidacion, u"F_TOTAL_INC", cliente},
        {m_cliente.numCargos, &c.tbConsLiqCargosSop, u"I_NUM", cliente},
        {m_cliente.totalCargos, &c.tbConsLiqCargosSop, u"F_TOTAL", cliente},
        {m_distribucion.numCargos, &c.tbConsLiqCargosRepD, u"I_NUM", distribucion},
        {m_distribucion.totalCargos, &c.tbConsLiqCargosRepD, u"F_TOTAL", distribucion},
        {m_recogida.numCargos, &c.tbConsLiqCargosRepR, u"I_NUM", recogida},
        {m_recogida.totalCargos, &c.tbConsLiqCargosRepR, u"F_TOTAL", recogida},
    };
    // A hidden amount reads the zero field.
    for (const auto& e : enlaces)
        if (e.muestra)
            e.edit->bind(e.tabla, *e.muestra ? QString::fromUtf16(e.campo) : u"CF_CERO"_s);
}

// --- commands ---

void PaginaLiquidacion::abreCargos(const CurrencyEdit& cuenta, bool soporte, bool distribucion)
{
    if (cuenta.value().toDouble() <= 0)
        return;
    TfFormBase& formulario = m_contexto.ventana;
    std::unique_ptr<TfFormBase> ventana;
    if (soporte) {
        ventana.reset(new TfLiqCargosSop(&formulario));
    } else {
        auto* rep = new TfLiqCargosRep(&formulario);
        // Set before Crea, like the menu name and caption below, so the window has them when it
        // builds itself.
        rep->setDis(distribucion);
        ventana.reset(rep);
    }
    ventana->setNomMenu(formulario.NomMenu());
    ventana->setCaptionMenu(formulario.CaptionMenu());
    ventana->Crea();
    // Blocks until the list is closed; the unique_ptr then destroys the window as the method
    // returns.
    ventana->exec();
}

void PaginaLiquidacion::LiquidaEnvio()
{
    if (!preparaComando())
        return;
    const QString cargo = envio().Valor(u"V_COD_AGE_CARGO"_s);
    const QString ori = envio().Valor(u"V_COD_AGE_ORI"_s);
    const QString albaran = envio().Valor(u"V_ALBARAN"_s);
    // When the service answers true, its message is shown and the method ends before anything is
    // settled or reloaded.
    if (fClientDataModule->ServicioConsultas()->ExisteEnvioLiqCerr(cargo, ori, albaran)) {
        const contract::ErrorText texto = contract::ErrorText::of("ConsultasService", "ExisteEnvioLiqCerr", "Result", true);
        MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
        return;
    }
    CargaLiqCargos();
    const QString tipo = envio().Valor(u"V_TIPO_ENV"_s);
    // Type "N" passes a single space and type "R" the session's regional centre; other types pass
    // a null string. The space is a value of its own, not an empty one.
    const QString centro = tipo == u"N" ? u" "_s : tipo == u"R" ? SesionActiva.CodCentroRegional : QString();
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    // The shipment goes in by its full code, origin branch included: "A", "B" and "7" give "AB7",
    // unlike the short code of traeCargos. Both date arguments are today.
    EjecutaLiquidacion(fClientDataModule->Message->clientId().mid(1, 36), centro, cargo + ori + albaran, hoy, hoy, true, false,
                       mantenimientos().rcRemoteCommand, u"PA_LIQ_CLI"_s, QString(), u"<Root></Root>"_s, false, false, false, false);
    // CargaLiqCli skips an open table, so without this close the row would keep the amounts from
    // before the settlement. The charges are fetched again too, and the totals are computed only
    // after both.
    mantenimientos().tbLiqCli.close();
    CargaLiqCli();
    CargaLiqCargos();
    CalculaTotales();
    MuestraTotalesLiquidacion();
    MuestraMensaje(rsgInformacion.text(), u"Proceso finalizado"_s, MB_ICONINFORMATION, MB_OK);
}

} // namespace envios
