/*
 * Builds the tab with a shipment's main data and the few operations that change how its controls
 * look or respond. The constructor creates one Rejilla and passes it through the creation steps,
 * which share its column and row cursor, so their order decides where each control lands. Editors
 * are bound through EnlacesEnvio to columns of the shipment, and many get a second control,
 * registered as their twin, for the current extra destination. Once built, MuestraImportes puts
 * rounded values from the tables into some of the amounts, and BloqueaPorteDebido locks the panel
 * by walking its child widgets instead of a list of members.
 */
#include "shipments/form/PaginaDatosEnvio.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "shipments/form/EnlacesEnvio.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace envios {

// The grid of the captioned data, four to a row, as it is being filled: each datum's label and
// editor at the next place, the editors bound to the shipment's columns, the twins to the extra
// destination's.
struct PaginaDatosEnvio::Rejilla {
    // Parent given to each label and editor made here. BloqueaPorteDebido finds the controls as
    // direct children of this panel, so an editor created under another parent would escape the
    // lock.
    QWidget* pos;
    QGridLayout* g;
    EnlacesEnvio& enlaces;
    // The cursor counts grid columns, not data: a datum takes two (label and editor), so col goes
    // 0, 2, 4, 6. After the last step fila is the row from which the flags and the remarks are
    // placed.
    int col = 0, fila = 0;

    QLabel* dato(QWidget* editor, const QString& nombre, const QString& caption)
    {
        editor->setObjectName(nombre);
        auto* l = new QLabel(caption, pos);
        // Drops a four-letter prefix: cdbeDoc gives lbDoc and cedbValor gives lbValor. A
        // five-letter prefix such as icbdb leaves one letter over, so the label of the time window
        // is renamed by its caller.
        l->setObjectName(u"lb"_s + nombre.mid(4));
        g->addWidget(l, fila, col);
        g->addWidget(editor, fila, col + 1);
        col += 2;
        // Eight grid columns are four data. The fifth datum, for instance, finds col back at 0 and
        // fila at 1.
        if (col >= 8) {
            col = 0;
            ++fila;
        }
        return l;
    }
    widgets::TextEdit* entero(const QString& nombre, const QString& caption, const QString& campo)
    {
        auto* e = new widgets::TextEdit(pos);
        enlaces.Enlaza(e, campo);
        dato(e, nombre, caption);
        return e;
    }
    std::pair<QWidget*, QLabel*> importe(const QString& nombre, const QString& caption, const QString& campo)
    {
        auto* e = new widgets::CurrencyEdit(pos);
        enlaces.Enlaza(e, campo);
        return std::pair<QWidget*, QLabel*>{e, dato(e, nombre, caption)};
    }
    std::pair<QWidget*, QLabel*> real(const QString& nombre, const QString& caption, const QString& campo)
    {
        auto par = importe(nombre, caption, campo);
        // The cast holds because importe creates a CurrencyEdit every time. The tag sets weights
        // and measures apart from money, and it has to be set before importeDoble runs, since that
        // copies it to the twin.
        static_cast<widgets::CurrencyEdit*>(par.first)->setTag(2);
        return par;
    }
    ConGemelo<widgets::TextEdit> enteroDoble(widgets::TextEdit* principal, const QString& campo)
    {
        auto* e = new widgets::TextEdit(pos);
        // An optional minus and up to nine digits: the largest entry, 999999999, still fits a
        // 32-bit integer. Empty text is accepted too. The editor owns the validator, so both are
        // destroyed together.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9]{0,9}"_s), e));
        enlaces.Gemelo(principal, e, e, campo);
        return ConGemelo<widgets::TextEdit>{principal, e};
    }
    ConGemelo<widgets::CurrencyEdit> importeDoble(QWidget* principal, const QString& campo)
    {
        auto* e = new widgets::CurrencyEdit(pos);
        // The principal must come from importe or real; the cast is unchecked and any other widget
        // here would be undefined behaviour.
        auto* p = static_cast<widgets::CurrencyEdit*>(principal);
        // The twin shows its value as the main control does: a weight as a weight, not as money.
        e->setTag(p->tag());
        enlaces.Gemelo(principal, e, e, campo);
        return ConGemelo<widgets::CurrencyEdit>{p, e};
    }
};

PaginaDatosEnvio::PaginaDatosEnvio(ContextoPagina<EnvioMostrado>& contexto, EnlacesEnvio& enlaces, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"Datos del envío"_s, contexto, padre)
{
    auto* capaDatos = new QVBoxLayout(this);
    capaDatos->setContentsMargins(2, 2, 2, 2);
    m_pos = new QWidget(this);
    m_pos->setObjectName(nombreSistema(Panel));
    capaDatos->addWidget(m_pos);
    auto* g = new QGridLayout(m_pos);
    g->setContentsMargins(0, 0, 0, 0);
    // Tight rows: the flags' two rows must fit the designed height.
    g->setVerticalSpacing(2);
    // The 19 captioned data fill rows 0 to 3 and three places of row 4, so fila ends at 4, the
    // flags go to row 5 and the remarks to row 6. The flags and remarks must therefore come after
    // both steps that add data; a datum added later would land on a row already taken or out of
    // order.
    Rejilla r{m_pos, g, enlaces};
    creaImportes(r);
    creaEntrega(r);
    QHBoxLayout* filaMarcas = creaMarcas(r);
    creaObservaciones(r);
    // Takes up the spare height, so the panel stays at the top of the page.
    capaDatos->addStretch(1);

    // The agreed schedule's switches stay hidden, after the flags.
    m_horario = new QCheckBox(u"Horario concertado"_s, m_pos);
    m_horario->setObjectName(nombreSistema(Horario));
    m_horario->hide();
    // The last item of the row is the stretch added by creaMarcas; inserting at count minus one
    // puts the switch just before it. The count is read again for the second switch, which
    // therefore follows the first.
    filaMarcas->insertWidget(filaMarcas->count() - 1, m_horario);
    m_horarioDestinos = new QCheckBox(u"Horario concertado"_s, m_pos);
    m_horarioDestinos->setObjectName(nombreSistema(Horario) + u"Destinos"_s);
    m_horarioDestinos->hide();
    filaMarcas->insertWidget(filaMarcas->count() - 1, m_horarioDestinos);
}

void PaginaDatosEnvio::creaImportes(Rejilla& r)
{
    EnlacesEnvio& enlaces = r.enlaces;
    // The inner call creates, binds and places the main editor; the outer one creates its twin on
    // the column of the same name. The twin gets no label or grid place here, as placing it is
    // left to EnlacesEnvio.
    m_docs = r.enteroDoble(r.entero(nombreSistema(Documentos), u"Documentos"_s, u"I_DOC"_s), u"I_DOC"_s);
    m_paqs = r.enteroDoble(r.entero(u"cdbePaq"_s, u"Paquetes"_s, u"I_PAQ"_s), u"I_PAQ"_s);
    // The parcels are the documents plus the packages (their exits keep the sum): shown, not typed.
    auto* bultos = r.entero(nombreSistema(Bultos), u"Bultos"_s, u"I_BUL"_s);
    for (QWidget* b : {static_cast<QWidget*>(bultos), static_cast<QWidget*>(r.enteroDoble(bultos, u"I_BUL"_s).gemelo)}) {
        static_cast<QLineEdit*>(b)->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // Only the main editor is kept, so MuestraImportes formats the shipment's weight and not its
    // twin's.
    m_pesoOri = r.importeDoble(r.real(u"cedbPesoOri"_s, u"Peso"_s, u"F_PESO_ORI"_s).first, u"F_PESO_ORI"_s).principal;
    // These four have no twin: they are measures of the whole shipment. MuestraImportes later
    // casts every entry of this list to CurrencyEdit, so nothing else may be added to it.
    for (const auto& [nombre, caption, campo] :
         {std::tuple{u"cedbPesoVolpes"_s, u"Peso sorter"_s, u"F_PESO_VOLPES"_s}, {u"cedbAltoVolpes"_s, u"Alto"_s, u"F_ALTO_VOLPES"_s},
          {u"cedbAnchoVolpes"_s, u"Ancho"_s, u"F_ANCHO_VOLPES"_s}, {u"cedbLargoVolpes"_s, u"Largo"_s, u"F_LARGO_VOLPES"_s}})
        m_volumetricos.append(r.real(nombre, caption, campo).first);
    m_reembolsos = r.importeDoble(r.importe(u"cedbReembolso"_s, u"Reembolso"_s, u"F_REEMBOLSO"_s).first, u"F_REEMBOLSO"_s);
    // The label is kept along with the editor because asignaValorVisible must hide or show both.
    std::tie(m_valor, m_lbValor) = r.importe(nombreSistema(Valor), u"Valor"_s, u"F_VALOR"_s);
    m_lbValor->setObjectName(nombreSistema(EtiquetaValor));
    m_valores = r.importeDoble(m_valor, u"F_VALOR"_s);
    // The value has no place on an extra destination: its visibility follows the central branch.
    enlaces.SinGemelo(m_valor);
    m_anticipo = static_cast<widgets::CurrencyEdit*>(r.importe(u"cedbAnticipo"_s, u"Anticipo"_s, u"F_ANTICIPO"_s).first);
    m_cobCli = r.importeDoble(r.importe(u"cedbCobCli"_s, u"Cobro cliente"_s, u"F_COB_CLI"_s).first, u"F_COB_CLI"_s);
    r.importeDoble(r.importe(u"cedbPorteDeb"_s, u"Porte debido"_s, u"F_PORTE_DEB"_s).first, u"F_PORTE_DEB"_s);
    m_baseImp = r.importe(nombreSistema(BaseImponible), u"Base imponible"_s, u"F_BASE_IMP"_s).first;
    m_basesImp = r.importeDoble(m_baseImp, u"F_BASE_IMP"_s);
    m_impuesto = r.importe(nombreSistema(Impuesto), u"Impuesto"_s, u"F_IMPUESTO"_s).first;
    m_impuestos = r.importeDoble(m_impuesto, u"F_IMPUESTO"_s);
}

void PaginaDatosEnvio::creaEntrega(Rejilla& r)
{
    EnlacesEnvio& enlaces = r.enlaces;
    auto* fecEntr = new widgets::DateEdit(m_pos);
    enlaces.Enlaza(fecEntr, u"D_FEC_ENTR"_s);
    r.dato(fecEntr, u"cdbdeFecEntr"_s, u"Fecha entrega"_s);
    {
        auto* ref = new widgets::TextEdit(m_pos);
        m_ref = ref;
        enlaces.Enlaza(ref, u"V_REF"_s);
        m_lbRef = r.dato(ref, nombreSistema(Referencia), u"Referencia"_s);
        auto* doble = new widgets::TextEdit(m_pos);
        enlaces.Gemelo(ref, doble, doble, u"V_REF"_s);
    }
    auto* asociadoRet = new widgets::TextEdit(m_pos);
    asociadoRet->setReadOnly(true);
    asociadoRet->setFocusPolicy(Qt::NoFocus);
    enlaces.Enlaza(asociadoRet, u"CV_ASOCIADO_RET"_s);
    r.dato(asociadoRet, u"cdbeAsociadoRet"_s, u"Retorno asociado"_s);
    m_asociadoRet = asociadoRet;
    // The time window and the agreed schedule, whose editors stay hidden and disabled as designed.
    auto* franja = new widgets::ImageComboBox(m_pos);
    // The blank choice is a value of its own, one space, and not a null; a row holding a space
    // shows an empty caption.
    franja->setItems({{core::Variant(u" "_s), QString()}, {core::Variant(u"M"_s), u"Mañana"_s}, {core::Variant(u"T"_s), u"Tarde"_s}});
    enlaces.Enlaza(franja, u"V_FRANJA_HORARIA"_s);
    QLabel* lbFranja = r.dato(franja, nombreSistema(Franja), u"Franja horaria"_s);
    lbFranja->setObjectName(nombreSistema(EtiquetaFranja));
    auto* franjaDestinos = new widgets::ImageComboBox(m_pos);
    // Copied from the main box, so both offer the same choices and a new one needs adding only
    // once.
    franjaDestinos->setItems(franja->items());
    enlaces.Gemelo(franja, franjaDestinos, franjaDestinos, u"V_FRANJA_HORARIA"_s);
    auto* lbFranjaDestinos = new QLabel(u"Franja horaria"_s, m_pos);
    // A label has no value, hence the null editor and the empty column name; it is paired so that
    // the caption has a counterpart for the destination.
    enlaces.Gemelo(lbFranja, lbFranjaDestinos, nullptr, {});
    m_franjas = {franja, franjaDestinos};
    m_lbFranjas = {lbFranja, lbFranjaDestinos};
    for (const auto& [nombre, campo] : {std::pair{u"tedbHoraEnvIni"_s, u"SD_HORA_ENV_INI"_s}, {u"tedbHoraEnvFin"_s, u"SD_HORA_ENV_FIN"_s}}) {
        // The empty suffix stands for the shipment and Destinos for the extra destination, so the
        // two loops make four editors. They get no label and no place in the grid.
        for (const QString& s : {QString(), u"Destinos"_s}) {
            auto* hora = new widgets::TimeEdit(m_pos);
            hora->setObjectName(nombre + s);
            if (s.isEmpty())
                enlaces.Envios().bind(hora, campo);
            else
                enlaces.EnlazaDestino(hora, campo);
            hora->setEnabled(false);
            hora->hide();
            // Only the two start times are kept in members; the end times can be reached by object
            // name alone.
            if (nombre == u"tedbHoraEnvIni")
                (s.isEmpty() ? m_horasIni.principal : m_horasIni.gemelo) = hora;
        }
    }
}

QHBoxLayout* PaginaDatosEnvio::creaMarcas(Rejilla& r)
{
    EnlacesEnvio& enlaces = r.enlaces;
    // The flags in two rows, so that every caption shows whole at the designed width.
    auto* marcas = new QVBoxLayout;
    marcas->setSpacing(0);
    QHBoxLayout* const filasMarcas[] = {new QHBoxLayout, new QHBoxLayout};
    for (QHBoxLayout* f : filasMarcas)
        marcas->addLayout(f);
    QHBoxLayout* filaMarcas = filasMarcas[0];
    // Captures filaMarcas by reference: reassigning that variable further down is what sends the
    // following flags to the second row.
    const auto marca = [&](const QString& nombre, const QString& caption, const QString& campo) {
        auto* c = new widgets::CheckBox(caption, m_pos);
        c->setObjectName(nombre);
        enlaces.Enlaza(c, campo);
        filaMarcas->addWidget(c);
        return static_cast<QCheckBox*>(c);
    };
    const auto marcaDoble = [&](QCheckBox* principal, const QString& campo) {
        auto* c = new widgets::CheckBox(principal->text(), m_pos);
        enlaces.Gemelo(principal, c, c, campo);
        // The main flag may be in either row, and indexOf gives -1 in the one that lacks it. The
        // twin goes right after its main flag, whichever row filaMarcas points to at that moment.
        for (QHBoxLayout* f : filasMarcas)
            if (const int i = f->indexOf(principal); i >= 0)
                f->insertWidget(i + 1, c);
        return ConGemelo<QCheckBox>{principal, c};
    };
    m_acuses = marcaDoble(marca(u"chbdbAcuse"_s, u"Acuse"_s, u"B_ACUSE"_s), u"B_ACUSE"_s);
    m_retornos = marcaDoble(marca(nombreSistema(Retorno), u"Retorno"_s, u"B_RETORNO"_s), u"B_RETORNO"_s);
    m_sabados = marcaDoble(marca(u"chbdbSabado"_s, u"Sábado"_s, u"B_SABADO"_s), u"B_SABADO"_s);
    m_gestOri = marca(u"chbdbGestOri"_s, u"Gestión en origen"_s, u"B_GEST_ORI"_s);
    m_gestDes = marcaDoble(marca(u"chbdbGestDes"_s, u"Gestión en destino"_s, u"B_GEST_DES"_s), u"B_GEST_DES"_s);
    filaMarcas = filasMarcas[1];
    m_porteDebCli = marca(u"chbdbPorteDebCli"_s, u"Porte debido cliente"_s, u"B_PORTE_DEB_CLI"_s);
    // Both main flags are created before their twins, and braces evaluate left to right, so the
    // row first reads DUA, taxes. Each twin is then inserted after its own flag: DUA, its twin,
    // taxes, its twin.
    QCheckBox* const pagosAduana[] = {marca(u"chbdbPagoDUAImp"_s, u"Pago DUA importación"_s, u"B_PAGO_DUA_IMP"_s),
                                      marca(u"chbdbPagoImpDes"_s, u"Pago impuestos destino"_s, u"B_PAGO_IMP_DES"_s)};
    m_pagosDUA = marcaDoble(pagosAduana[0], u"B_PAGO_DUA_IMP"_s);
    m_pagosImpDes = marcaDoble(pagosAduana[1], u"B_PAGO_IMP_DES"_s);
    // Keeps the flags to the left. The constructor counts on this stretch being the last item of
    // the returned row.
    for (QHBoxLayout* f : filasMarcas)
        f->addStretch(1);
    r.g->addLayout(marcas, r.fila + 1, 0, 1, 8);
    return filaMarcas;
}

void PaginaDatosEnvio::creaObservaciones(Rejilla& r)
{
    EnlacesEnvio& enlaces = r.enlaces;
    auto* obs = new widgets::Memo(m_pos);
    obs->setObjectName(nombreSistema(Observaciones));
    // Sends the memo's key presses through eventFilter; the destination's memo needs its own
    // installation to behave alike.
    obs->installEventFilter(this);
    enlaces.Enlaza(obs, u"V_OBS"_s);
    obs->setMaximumHeight(60);
    auto* obsDestinos = new widgets::Memo(m_pos);
    obsDestinos->installEventFilter(this);
    obsDestinos->setMaximumHeight(60);
    m_lbObs = new QLabel(u"Observaciones"_s, m_pos);
    m_lbObs->setObjectName(nombreSistema(EtiquetaObservaciones));
    r.g->addWidget(m_lbObs, r.fila + 2, 0);
    r.g->addWidget(obs, r.fila + 2, 1, 1, 7);
    enlaces.Gemelo(obs, obsDestinos, obsDestinos, u"V_OBS"_s);
    m_obs = obs;
    m_obsDestinos = obsDestinos;
}

// Defined here because the header only forward-declares TextEdit, and converting it to QWidget
// needs the complete type.
QWidget* PaginaDatosEnvio::cdbeDoc() const
{
    return m_docs.principal;
}

void PaginaDatosEnvio::HabilitaVolumetricos()
{
    m_volumetricos.first()->setEnabled(false);
    if (SesionActiva.TipoLogin == LoginKind::Branch && SesionActiva.TipoUsuario == u"3")
        for (QWidget* w : std::as_const(m_volumetricos))
            w->setEnabled(SesionActiva.ModPesosSorter);
}

void PaginaDatosEnvio::BloqueaPorteDebido()
{
    // Direct children only, so the inner parts of a composite editor are not treated as editors
    // themselves. Labels are skipped to keep them from being greyed. The exemption names the
    // shipment's tax and base only, so their twins are locked like the rest.
    for (QWidget* w : m_pos->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == m_impuesto || w == m_baseImp || qobject_cast<QLabel*>(w))
            continue;
        // Text editors become read-only instead of disabled, so their content can still be
        // selected and copied. Controls without such a mode are disabled.
        if (auto* linea = qobject_cast<QLineEdit*>(w))
            linea->setReadOnly(true);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->setReadOnly(true);
        else
            w->setEnabled(false);
        // Being read-only does not disable an editor's button action, so the first button is
        // switched off separately.
        if (auto* be = qobject_cast<widgets::ButtonEdit*>(w); be && !be->buttons().isEmpty())
            be->buttons().first().action->setEnabled(false);
    }
    for (QWidget* w : m_pos->findChildren<QCheckBox*>())
        w->setEnabled(false);
    // Comes last, because disabling the control that holds the focus makes Qt move it elsewhere.
    m_impuesto->setFocus();
}

void PaginaDatosEnvio::asignaValorVisible(bool visible)
{
    m_lbValor->setVisible(visible);
    m_valor->setVisible(visible);
}

bool PaginaDatosEnvio::eventFilter(QObject* watched, QEvent* event)
{
    // Only the key is looked at, not the modifiers, so Shift+Enter moves on as well. Returning
    // true consumes the event, and no line break reaches the memo; line breaks in pasted text are
    // not affected.
    if (event->type() == QEvent::KeyPress && (watched == m_obs || watched == m_obsDestinos)) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return PaginaFormularioEnvio::eventFilter(watched, event);
}

void PaginaDatosEnvio::MuestraImportes()
{
    const auto muestra = [](widgets::CurrencyEdit* edit, const dataset::MemTable& tabla, const QString& formato, int decimales) {
        // An editor that is missing, unbound or bound to a column the table lacks is left as it
        // was, format included.
        if (!edit || !edit->dataLink() || !tabla.hasField(edit->dataLink()->fieldName()))
            return;
        const core::Variant v = tabla.value(edit->dataLink()->fieldName());
        edit->setDisplayFormat(formato);
        // Starts from the table's value and not from the editor's, so repeated calls do not round
        // an already rounded number. With two decimals 12.347 shows as 12.35. A null stays null,
        // so an empty amount does not turn into a zero.
        edit->setValue(v.isNull() ? v : core::Variant(Redondea(decimales, v.toDouble())));
    };
    const QString moneda = FormatoImporte(SesionActiva.SimboloMoneda, SesionActiva.SimboloDelante, SesionActiva.DecimalesMoneda);
    if (envio().Cargado()) {
        const dataset::MemTable& envios = mantenimientos().tbEnvios;
        for (widgets::CurrencyEdit* e : {m_reembolsos.principal, m_valores.principal})
            muestra(e, envios, moneda, SesionActiva.DecimalesMoneda);
        const QString real = FormatoImporte(QString(), false, SesionActiva.DecimalesReal);
        muestra(m_pesoOri, envios, real, SesionActiva.DecimalesReal);
        for (QWidget* e : std::as_const(m_volumetricos))
            muestra(static_cast<widgets::CurrencyEdit*>(e), envios, real, SesionActiva.DecimalesReal);
    }
    // Checked apart from the shipment: the destinations table must be open and have a row, as the
    // value comes from its current one.
    const dataset::MemTable& destinos = mantenimientos().tbEnvDestinos;
    if (destinos.isActive() && !destinos.isEmpty())
        muestra(m_reembolsos.gemelo, destinos, moneda, SesionActiva.DecimalesMoneda);
}

} // namespace envios
