/*
 * Pays the marked rows of the collections list, by cheque or by another means, and takes the paid
 * rows out of the list. Either action enters Paga, which checks the dates and the bank, copies the
 * form's values into a Datos and gathers the marked rows as shipments. Without cheques, a
 * confirmation leads straight to PagaEnvios. With cheques, the minimum amount check comes first,
 * then the cheques are split into those printed with payment letters and those printed alone, and
 * each group is numbered, printed, confirmed and paid in its own ImprimeTalonesRun. Rows reach the
 * reports through tables shared in the data modules, so these are closed or emptied before they
 * are filled.
 */
#include "settlements/collections/payment/ComandoPagoInfAux.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "data/DataModuleHandlers.h"
#include "data/EjecutaServidor.h"
#include "data/FragmentosCartasPago.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/appReports.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"
#include "settlements/collections/OperacionInfAux.h"
#include "settlements/collections/PaginasInfAux.h"
#include "settlements/collections/TfInfAux.h"
#include "settlements/collections/payment/TalonesInfAux.h"
#include "settlements/collections/payment/TfInfAuxNumTalon.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

// The form's values as they stood when Paga passed its checks, so that both cheque runs and the
// server call work from one set.
struct ComandoPagoInfAux::Datos {
    QChar tipo = u'R';
    bool alRemitente = false;
    AgrupacionPago agrupacion = AgrupacionPago::PorAgencia;
    // Paga demands both dates for every payment, but fechaVen reaches the server only with
    // cheques; other payments send null in its place.
    QDate fecha, fechaVen;
    QString observaciones;
    int idBanco = 0;
    QString nomBanco;
};

namespace {

const QString kSinEnvios = QString::fromUtf8("No ha elegido ningún envío, debe escoger al menos 1 envío");

QString Confirmacion(core::Amount total)
{
    return u"¿Confirma que desea realizar el pago con los datos suministrados?. El Importe total es: "_s + TextoImporteAux(total);
}

// Skips the shipments that are no longer selected, so that after a payment QuitaFilasAux is handed
// just the rows that were still chosen, with their own total.
SeleccionAux SeleccionDe(const QList<TEnvioAPagar>& envios)
{
    SeleccionAux s;
    for (const TEnvioAPagar& e : envios) {
        if (!e.seleccionado)
            continue;
        s.filas.append({e.ageCargo, e.ageOri, e.albaran, e.importe});
        s.total += e.importe;
    }
    return s;
}

// The cheques of the run in the order they are numbered (by payee code).
QList<TImporteAgrupado> TalonesOrdenados(const QList<TEnvioAPagar>& envios, AgrupacionPago agrupacion)
{
    QList<TImporteAgrupado> talones = AgrupaImportes(envios, agrupacion);
    // Numbers are given out by position, so this order has to agree with the V_COD_BENE index the
    // cheque table is printed by: payees C, A, B take the first, second and third number as A, B,
    // C. The stable sort keeps equal codes in the order AgrupaImportes returned them.
    std::stable_sort(talones.begin(), talones.end(), [](const TImporteAgrupado& a, const TImporteAgrupado& b) { return a.CodBene() < b.CodBene(); });
    return talones;
}

} // namespace

ComandoPagoInfAux::ComandoPagoInfAux(TfInfAux& ventana) : QObject(&ventana), m_ventana(ventana) {}

// Keeps plain pointers to the actions without owning them. Both run the same Paga and differ only
// in the flag that makes the sender the payee.
void ComandoPagoInfAux::Registra(ComandosFormulario& comandos, QAction& pago, QAction& alRemitente)
{
    m_pago = &pago;
    m_alRemitente = &alRemitente;
    comandos.registra(&pago, [this] { Paga(false); });
    comandos.registra(&alRemitente, [this] { Paga(true); });
}

// Paying needs write permission and the window in its pay mode. The null tests let this be called
// before Registra.
void ComandoPagoInfAux::HabilitaBotones(bool escritura)
{
    const bool pagar = escritura && m_ventana.Modo() == TModoInfAux::moPagar;
    if (m_pago)
        m_pago->setEnabled(pagar);
    if (m_alRemitente)
        m_alRemitente->setEnabled(pagar);
}

// Fills total as well as the returned list. The total is reset first, so whatever the caller had
// in it is lost.
QList<TEnvioAPagar> ComandoPagoInfAux::CargaEnviosAPagar(bool alRemitente, bool agruparCli, core::Amount& total) const
{
    QList<TEnvioAPagar> envios;
    total = {};
    m_ventana.Marcado().RecorreMarcadasVisibles([&](const dataset::MemTable& t) {
        TEnvioAPagar e;
        e.codCli = t.value(u"V_COD_CLI"_s).toString();
        // When grouping by customer, a row with no customer code has no payee to be grouped under,
        // so it joins neither the list nor the total. Marked rows can therefore still give an
        // empty list, which Paga checks for.
        if (!alRemitente && agruparCli && e.codCli.trimmed().isEmpty())
            return;
        e.ageCargo = t.value(u"V_COD_AGE_CARGO"_s).toString();
        e.ageOri = t.value(u"V_COD_AGE_ORI"_s).toString();
        e.albaran = t.value(u"V_ALBARAN"_s).toString();
        const core::Variant fecha = t.value(u"D_FECHA"_s);
        // A row without a date leaves e.fecha unset, and the letter's detail row later leaves
        // D_FECHA unset too.
        if (!fecha.isEmpty())
            e.fecha = fecha.toDateTime();
        e.nomCli = t.value(u"V_NOM_CLI"_s).toString();
        e.nomCliFiscal = t.value(u"V_NOM_CLI_FISCAL"_s).toString();
        e.nomOri = t.value(u"V_NOM_ORI"_s).toString().trimmed();
        e.nomDes = t.value(u"V_NOM_DES"_s).toString();
        e.ref = t.value(u"V_REF"_s).toString();
        e.importe = core::Amount::fromDouble(t.value(u"F_IMPORTE"_s).toDouble());
        // Each amount is rounded to cents before it is added, so the total matches the sum of the
        // rounded rows: 10.004 twice gives 20.00, where rounding only at the end would give 20.01.
        // The shipment itself keeps its unrounded amount.
        total = (total + e.importe.rounded(2)).rounded(2);
        envios.append(std::move(e));
    });
    return envios;
}

void ComandoPagoInfAux::Paga(bool alRemitente)
{
    QAction* boton = alRemitente ? m_alRemitente : m_pago;
    dataset::MemTable& tabla = m_ventana.Modelo().Tabla();
    // Repeats the button's own conditions, so a call that arrives while paying is disabled, or
    // with an empty list, does nothing.
    if (!boton || !boton->isVisible() || !boton->isEnabled() || !tabla.isActive() || tabla.isEmpty())
        return;
    // A value still being typed in the focused editor has to be committed before the dates and
    // notes are read below.
    widgets::Editor::commitFocused();
    PaginaDatosInfAux& pagina = *m_ventana.Datos();
    for (widgets::DateEdit* fecha : {pagina.cdeFecha, pagina.cdeFecVenc}) {
        if (!fecha->date()) {
            MuestraMensaje(rsgInformacion, u"Debe indicar una fecha correcta"_s, MB_ICONINFORMATION, MB_OK);
            fecha->setFocus();
            return;
        }
    }
    const std::optional<int> banco = m_ventana.BancoElegido();
    if (!banco) {
        MuestraMensaje(rsgError, u"Debe elegir un banco para realizar correctamente el pago"_s, MB_ICONINFORMATION, MB_OK);
        pagina.beNomBan->setFocus();
        return;
    }
    Datos d;
    d.tipo = m_ventana.Tipo();
    d.alRemitente = alRemitente;
    d.agrupacion = Agrupacion(alRemitente, pagina.chbAgruparCli->isChecked());
    d.fecha = pagina.cdeFecha->date()->date();
    d.fechaVen = pagina.cdeFecVenc->date()->date();
    d.observaciones = pagina.meObs->text().left(MaxObsAux);
    d.idBanco = *banco;
    d.nomBanco = pagina.beNomBan->text();
    // The first entry of the payment combo is the cheque, so the order of its entries decides
    // which path is taken.
    const bool talon = pagina.cbbFormaPago->currentIndex() == 0;

    core::Amount total;
    QList<TEnvioAPagar> envios = CargaEnviosAPagar(alRemitente, pagina.chbAgruparCli->isChecked(), total);
    if (envios.isEmpty()) {
        MuestraMensaje(rsgError, kSinEnvios, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // Other means of payment skip the minimum check, the numbering and the printing: one
    // confirmation and one server call.
    if (!talon) {
        if (MuestraMensaje(rsgConfirmacion, Confirmacion(total), MB_ICONQUESTION, MB_YESNO) == IDYES)
            PagaEnvios(d, envios, false, {});
        return;
    }
    QList<TImporteAgrupado> talones;
    const dataset::MemTable& variables = fcdmConsultas->tbConsVarGen;
    const core::Amount minimo = core::Amount::fromDouble(datamodule::generalVariable(variables, u"ImpMinAgrupTal"_s).toDouble());
    const QString dia = datamodule::generalVariable(variables, u"DiaEmiTalAgrup"_s).toString().trimmed();
    // The day compared with the issue day comes from the maintenance service, not from the
    // workstation's clock.
    const QDate hoy = fClientDataModule->ServicioMantenimientos()->FechaHoraActual().date();
    const ResultadoMinimo minimoOk =
        CompruebaImporteMinimo(envios, total, talones, d.agrupacion, minimo, dia, hoy, [](const QString& pregunta) {
            switch (MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNOCANCEL)) {
            case IDYES: return RespuestaMinimo::Si;
            case IDNO: return RespuestaMinimo::No;
            // Anything other than yes or no, such as closing the box, counts as cancelling.
            default: return RespuestaMinimo::Cancelar;
            }
        });
    // Runs before the result is looked at, so shipments deselected during the check lose their
    // mark in the list even when the payment then stops.
    DesmarcaNoSeleccionados(envios);
    if (minimoOk == ResultadoMinimo::SinEnvios)
        MuestraMensaje(rsgError, kSinEnvios, MB_ICONINFORMATION, MB_OK);
    if (minimoOk != ResultadoMinimo::Sigue)
        return;
    if (MuestraMensaje(rsgConfirmacion, Confirmacion(total), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    const int limite = datamodule::generalVariable(variables, u"NumEnvHojaRep"_s).toInt();
    const RepartoTalones reparto = ReparteTalones(talones, envios, d.agrupacion, limite);
    MuestraMensaje(rsgInformacion,
                   QString::fromUtf8("Nº de talones que se van a imprimir junto con las cartas de pago (Report \"Cartas de pagos y talón\"): ")
                       + QString::number(reparto.talonesConCartas) + u"\r\r"_s
                       + QString::fromUtf8("Nº de talones que se van a imprimir sin cartas de pago (Report \"Talón\"): ")
                       + QString::number(reparto.talonesSinCartas),
                   MB_ICONINFORMATION, MB_OK);
    ImprimeTalones(d, reparto);
}

// Brings the list's marks into line with the shipments the minimum check deselected. It has to
// move the table's cursor, because Invierte works on the current row.
void ComandoPagoInfAux::DesmarcaNoSeleccionados(const QList<TEnvioAPagar>& envios)
{
    QSet<QString> fuera;
    for (const TEnvioAPagar& e : envios) {
        if (!e.seleccionado)
            fuera.insert(e.Clave());
    }
    if (fuera.isEmpty())
        return;
    dataset::MemTable& tabla = m_ventana.Modelo().Tabla();
    const int posicion = tabla.recNo();
    tabla.disableControls();
    for (tabla.first(); !tabla.eof(); tabla.next()) {
        // The key must join the same fields in the same order as TEnvioAPagar::Clave, or no row
        // would match.
        const QString clave =
            tabla.value(u"V_COD_AGE_CARGO"_s).toString() + tabla.value(u"V_COD_AGE_ORI"_s).toString() + tabla.value(u"V_ALBARAN"_s).toString();
        // Invierte flips the mark, so an unmarked row must not reach it: it would end up marked.
        if (fuera.contains(clave) && tabla.value(u"CB_MARCAR"_s).toBool())
            m_ventana.Marcado().Invierte();
    }
    // Record numbers start at 1, so the saved position is held between 1 and the row count: 0
    // becomes 1, and 9 in a list of 7 becomes 7.
    if (tabla.recordCount() > 0)
        tabla.setRecNo(std::min(std::max(posicion, 1), tabla.recordCount()));
    tabla.enableControls();
}

// Each run makes its own server call. A false from the first stops everything, while a false from
// the second leaves the first group already paid.
bool ComandoPagoInfAux::ImprimeTalones(const Datos& d, const RepartoTalones& reparto)
{
    if (reparto.talonesConCartas > 0 && !ImprimeTalonesRun(d, reparto.conCartas, true))
        return false;
    if (reparto.talonesSinCartas > 0 && !ImprimeTalonesRun(d, reparto.sinCartas, false))
        return false;
    // Asked only after the second run has paid, because these letters are read from the records
    // that payment leaves on the server.
    if (reparto.talonesSinCartas > 0
        && MuestraMensaje(rsgConfirmacion, QString::fromUtf8("¿Desea imprimir las cartas de pago de los talones de más de una hoja?"),
                          MB_ICONINFORMATION, MB_YESNO)
               == IDYES)
        ImprimeCartasPago(d, reparto.sinCartas);
    return true;
}

// The letters of the cheques printed alone, from the records their payment left on the server.
void ComandoPagoInfAux::ImprimeCartasPago(const Datos& d, const QList<TEnvioAPagar>& envios)
{
    QList<cartaspago::EnvioCarta> pagados;
    for (const TEnvioAPagar& e : envios)
        if (e.seleccionado)
            pagados.append({e.ageCargo, e.ageOri, e.albaran});
    if (pagados.isEmpty())
        return;
    dataset::MemTable& cartas = fcdmConsultas->tbEnvAuxCartasPago;
    cartas.close();
    cartas.setParam(u"AddSQL"_s, cartaspago::FragmentoEnvios(pagados, d.tipo));
    cartas.open();
    ImprimeInforme(u"CartaPagoTalon"_s, nullptr, 0, false, true, false, false);
    cartas.clearMasterLink();
}

// The payees' data of the cheques printed with letters: the customer's address by customer, else
// the branch's.
void ComandoPagoInfAux::CargaDatosCartasPago(const Datos& d, const QList<TImporteAgrupado>& talones)
{
    const bool porCliente = d.agrupacion == AgrupacionPago::PorCliente;
    QList<cartaspago::ClaveCarta> claves;
    for (const TImporteAgrupado& t : talones)
        claves.append({t.clave, porCliente ? t.codCli : QString()});
    dataset::MemTable& datos = fcdmConsultas->tbConsDatosAgeCliCartasPago;
    // Closed before the empty check on purpose: with no payees the table stays inactive, and
    // ImprimeTalonesRun takes that as having no payee data instead of finding rows of an earlier
    // run.
    datos.close();
    if (claves.isEmpty())
        return;
    datos.setParam(u"AddSQL"_s, cartaspago::DatosAgeCli(claves, porCliente));
    datos.open();
}

// Asks for the first number, fills the cheque table, prints, and pays only once the user confirms
// the print. It returns false when the number dialog is dismissed, the print is not confirmed or
// the server refuses the payment.
bool ComandoPagoInfAux::ImprimeTalonesRun(const Datos& d, const QList<TEnvioAPagar>& envios, bool conCartas)
{
    const std::optional<PeticionTalon> peticion =
        PideNumeroTalon(&m_ventana, conCartas ? u"Imprimir talones junto con cartas de pago"_s : u"Imprimir talones sin cartas de pago"_s,
                        conCartas ? u"TalonYCartaPago"_s : u"InfAuxTalones"_s);
    if (!peticion)
        return false;
    const QList<TImporteAgrupado> talones = TalonesOrdenados(envios, d.agrupacion);
    // From here numeros and talones go together by index, so neither may be reordered or filtered
    // on its own.
    const QStringList numeros = NumeraTalones(peticion->numero, peticion->control, int(talones.size()));
    dataset::MemTable& tabla = conCartas ? fcdmMantenimientos->tbTalonesJuntoACartasPago : fcdmMantenimientos->tbTalones;
    dataset::MemTable& datos = fcdmConsultas->tbConsDatosAgeCliCartasPago;
    if (conCartas)
        CargaDatosCartasPago(d, talones);
    AbreTablaVacia(tabla);
    for (qsizetype i = 0; i < talones.size(); ++i) {
        const TImporteAgrupado& t = talones[i];
        FilaTalon fila;
        fila.codBene = t.CodBene();
        // The name on the cheque is the sender's when paying the sender, otherwise the customer's
        // when the group has one, otherwise the branch's company name. For a customer the fiscal
        // name wins, and the ordinary name is used only when that is empty.
        if (d.alRemitente)
            fila.razSocBene = t.nomOri;
        else if (!t.codCli.isEmpty())
            fila.razSocBene = t.nomCliFiscal.isEmpty() ? t.nomCli : t.nomCliFiscal;
        else
            fila.razSocBene = RazonSocialAgencia(t.clave);
        fila.importe = t.importe;
        fila.ciudad = CiudadAgencia(t.clave);
        fila.fechaPago = d.fecha;
        fila.fechaVen = d.fechaVen;
        AnadeTalon(tabla, fila);
        if (conCartas) {
            // CopiaDatosCartaPago: the payee's row of the run, when the server gave it.
            const bool porCliente = d.agrupacion == AgrupacionPago::PorCliente;
            // Customer grouping needs both codes to match, as one branch can have several
            // customers in the run. When no row is found the address fields stay unset and the
            // cheque is still printed.
            const bool hallado = datos.isActive()
                                 && (porCliente ? datos.locate(u"V_COD_AGE;V_COD_CLI"_s, {t.clave, t.codCli})
                                                : datos.locate(u"V_COD_AGE"_s, t.clave));
            if (hallado) {
                for (const QString& campo :
                     {u"V_COD_AGE"_s, u"V_NOM_AGE"_s, u"V_COD_CLI"_s, u"V_NOM_CLI"_s, u"V_NOM_PRO"_s, u"V_DIR"_s, u"V_CP"_s, u"V_POB"_s})
                    tabla.setValue(campo, datos.value(campo));
            }
            tabla.setValue(u"V_TIPO"_s, QString(d.tipo));
            tabla.setValue(u"V_NUM_DOC"_s, numeros.value(i));
            tabla.setValue(u"V_NOM_BAN"_s, d.nomBanco.left(60));
        }
        // Posted only here, so that the letter fields set above go into the same record as the
        // cheque's own data.
        tabla.post();
    }
    tabla.setIndexFieldNames(u"V_COD_BENE"_s);
    dataset::MemTable& detalle = fcdmMantenimientos->tbEnviosTalonesCartasPago;
    // Runs on every way out from here, after the payment in the return expression has finished.
    // The detail is unlinked before its master is emptied, and the shared tables hold no cheques
    // or link for the next run.
    const auto limpia = qScopeGuard([&] {
        detalle.clearMasterLink();
        AbreTablaVacia(tabla);
    });
    if (conCartas) {
        AbreTablaVacia(detalle);
        for (const TEnvioAPagar& e : envios) {
            if (!e.seleccionado)
                continue;
            detalle.append();
            // Must yield the same code as the cheque's CodBene, since the master link below joins
            // on it; otherwise the letter would print without its shipments.
            detalle.setValue(u"V_COD_BENE"_s, CodBeneEnvio(e, d.agrupacion));
            detalle.setValue(u"V_COD_AGE_CARGO"_s, e.ageCargo);
            detalle.setValue(u"V_COD_AGE_ORI"_s, e.ageOri);
            detalle.setValue(u"V_ALBARAN"_s, e.albaran);
            if (e.fecha)
                detalle.setValue(u"D_FECHA"_s, core::Variant(*e.fecha));
            detalle.setValue(u"V_NOM_DES"_s, e.nomDes);
            detalle.setValue(u"V_REF"_s, e.ref);
            detalle.setValue(u"F_IMPORTE"_s, e.importe.toDouble());
            detalle.post();
        }
        detalle.setIndexFieldNames(u"V_COD_BENE;V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s);
        // Shows under each cheque only its own shipments. The detail index begins with the linked
        // field for this reason.
        detalle.setMasterLink(&tabla, u"V_COD_BENE"_s, u"V_COD_BENE"_s);
    }
    tabla.first();
    ImprimeInforme(conCartas ? u"TalonYCartaPago"_s : u"InfAuxTalones"_s, nullptr, peticion->formato, false, true, false, false);
    // Any answer but yes ends the run before the server is called, so the shipments stay unpaid
    // and in the list.
    if (MuestraMensaje(rsgConfirmacion, QString::fromUtf8("¿Se imprimieron correctamente los cheques?"), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // Each pair joins payee code and cheque number with the control character 0x1F, which keeps it
    // apart from the hyphen used inside the number. Payee A01 with cheque 1000-7 travels as A01,
    // the separator, 1000-7.
    return PagaEnvios(d, envios, true, numeros.isEmpty() ? QStringList() : [&] {
        QStringList pares;
        for (qsizetype i = 0; i < talones.size(); ++i)
            pares.append(talones[i].CodBene() + u'\x1f' + numeros.value(i));
        return pares;
    }());
}

// Sends the shipments to the server in one call and returns true only when it reports no error.
// The caller's numeros holds the payee and number pairs, and is empty when no cheque is involved.
bool ComandoPagoInfAux::PagaEnvios(const Datos& d, const QList<TEnvioAPagar>& envios, bool talon, const QStringList& numeros)
{
    QHash<QString, QString> numeroDe;
    for (const QString& par : numeros)
        numeroDe.insert(par.section(u'\x1f', 0, 0), par.section(u'\x1f', 1));
    // Every shipment takes the number of its payee's cheque, so shipments of one payee share it.
    // Without cheques the lookup finds nothing and gives an empty number.
    const QString lista = ListaEnvAux(envios, [&](const TEnvioAPagar& e) -> QString { return numeroDe.value(CodBeneEnvio(e, d.agrupacion)); });
    const QString primero = talon && !numeros.isEmpty() ? numeros.first().section(u'\x1f', 1) : QString();
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"arrEnvAux"_s, lista);
    AnadeParametro(entrada, u"vTipo"_s, QString(d.tipo));
    AnadeParametro(entrada, u"bPagarAlRemitente"_s, d.alRemitente);
    AnadeParametro(entrada, u"bTalon"_s, talon);
    // The first cheque's number is split at the hyphen: 1000-7 sends 1000 here and 7 as the
    // control. Without cheques both are sent empty.
    AnadeParametro(entrada, u"vNumTalon"_s, primero.section(u'-', 0, 0));
    AnadeParametro(entrada, u"vControlTalon"_s, primero.section(u'-', 1, 1));
    AnadeParametro(entrada, u"dFechaPago"_s, core::Variant(core::DateTime::fromDate(d.fecha)));
    AnadeParametro(entrada, u"vObsPago"_s, d.observaciones);
    AnadeParametro(entrada, u"vCodUsuPago"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"iIdBanPago"_s, QString::number(d.idBanco));
    AnadeParametro(entrada, u"dFechaVen"_s, talon ? core::Variant(core::DateTime::fromDate(d.fechaVen)) : core::Variant::null());
    AnadeParametro(entrada, u"bAgrupaCli"_s, d.agrupacion == AgrupacionPago::PorCliente);
    dataset::MemTable& tabla = m_ventana.Modelo().Tabla();
    const SeleccionAux seleccion = SeleccionDe(envios);
    QString texto;
    try {
        const remoting::DataParameterArray salida = EjecutaProcedimiento(QString::fromUtf16(ProcGrabaPagosEnvAux), entrada);
        const core::Variant codigo = ValorParametro(salida, u"iCodErrorOut");
        // An empty or zero code means success. The paid rows are then removed from the list
        // locally, with no reload.
        if (codigo.isEmpty() || codigo.toInt() == 0) {
            QuitaFilasAux(tabla, seleccion);
            return true;
        }
        texto = TextoErrorPagoAuxiliares(codigo.toInt());
    } catch (const std::exception&) {
        // A call that throws is reported with the text of error code 1 and follows the same path
        // as a refusal, including the reload of the list.
        texto = TextoErrorPagoAuxiliares(1);
    }
    // A refused run pays nothing: its rows stay in the list as the server has them.
    try {
        m_ventana.Modelo().Refresca();
    } catch (const std::exception&) {
        // The list keeps what it showed.
    }
    MuestraMensaje(rsgInformacion, texto + QString::fromUtf8("\nNo se ha pagado ningún envío."), MB_ICONINFORMATION, MB_OK);
    return false;
}

} // namespace liquidaciones
