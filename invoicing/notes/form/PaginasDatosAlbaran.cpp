/*
 * Builds the tabs with the note's data fields, ties the fields to the note's row through one data
 * source, and keeps the time, band and country controls in step with the note's article. The base
 * page makes the panel and its grid; derived constructors fill it, and code boxes are noted down
 * while building and bound later, when Crea runs. HabilitaHorario reads the article's permissions
 * and leaves them in the shared AlbaranMostrado, where the click on the box finds them again. It
 * therefore has to run after a change of article and before a click is handled.
 */
#include "invoicing/notes/form/PaginasDatosAlbaran.h"

#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "data/TableOperations.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/CamposPanel.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/ReglasAlbaran.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtGui/QAction>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

namespace {

// Gives null when the panel has no child with that name and type. The loops in the constructor
// test for it, while direct uses dereference the result, so a name in camposDatosAlbaran can
// change only together with its uses.
template <class T>
T* controlDatos(const QWidget& panel, const QString& nombre)
{
    // findChild searches nested children too, so a control is found however deep it sits inside
    // the panel.
    return panel.findChild<T*>(nombre);
}

// The note's data as the user types them, three to a row: packages, weights, sizes, amounts, the
// carriage and customs combo boxes, the time window and band, the flags and the remarks.
QList<CampoPanel> camposDatosAlbaran()
{
    // The object names are the keys by which the constructor, the time rule and the name lists
    // below find the controls. chbHorario has no column of its own: its state is worked out from
    // the two time columns, so it must be set by code whenever the row changes.
    return {
        {u"lbDoc"_s, {}, u"Documentos"_s, true},
        {u"cdbeDoc"_s, u"I_DOC"_s},
        {u"lbPaq"_s, {}, u"Paquetes"_s},
        {u"cdbePaq"_s, u"I_PAQ"_s},
        {u"lbBul"_s, {}, u"Bultos"_s},
        {u"cdbeBul"_s, u"I_BUL"_s},
        {u"lbPesoReal"_s, {}, u"Peso real"_s, true},
        {u"cedbPesoReal"_s, u"F_PESO_REAL"_s},
        {u"lbPesoVol"_s, {}, u"Peso volumétrico"_s},
        {u"cedbPesoVol"_s, u"F_PESO_VOL"_s},
        {u"lbPesoFact"_s, {}, u"Peso facturable"_s},
        {u"cedbPesoFact"_s, u"F_PESO_FACT"_s},
        {u"lbAlto"_s, {}, u"Alto"_s, true},
        {u"cedbAlto"_s, u"F_ALTO"_s},
        {u"lbAncho"_s, {}, u"Ancho"_s},
        {u"cedbAncho"_s, u"F_ANCHO"_s},
        {u"lbLargo"_s, {}, u"Largo"_s},
        {u"cedbLargo"_s, u"F_LARGO"_s},
        {u"lbCobCli"_s, {}, u"Cobro cuenta cliente"_s, true},
        {u"cedbCobCli"_s, u"F_COB_CLI"_s},
        {u"lbReembolso"_s, {}, u"Reembolso"_s},
        {u"cedbReembolso"_s, u"F_REEMBOLSO"_s},
        {u"lbValor"_s, {}, u"Valor"_s},
        {u"cedbValor"_s, u"F_VALOR"_s},
        {u"lbAnticipo"_s, {}, u"Anticipo"_s, true},
        {u"cedbAnticipo"_s, u"F_ANTICIPO"_s},
        {u"lbBaseImp"_s, {}, u"Base imponible"_s},
        {u"cedbBaseImp"_s, u"F_BASE_IMP"_s},
        {u"lbTotal"_s, {}, u"Total"_s},
        {u"cedbTotal"_s, u"F_TOTAL"_s},
        {u"lbPortes"_s, {}, u"Portes"_s, true},
        {u"icbdbPortes"_s, u"V_PORTES"_s},
        {u"lbCargosAduaneros"_s, {}, u"Cargos aduaneros"_s},
        {u"icbdbCargosAduaneros"_s, u"V_CARGOS_ADUANEROS"_s},
        {u"lbCodEnvio"_s, {}, u"Código envío"_s},
        {u"cdbeCodEnvio"_s, u"V_COD_ENVIO"_s},
        {u"chbHorario"_s, {}, u"Horario concertado"_s, true},
        {u"lbHoraIni"_s, {}, u"de"_s},
        {u"cdbteHoraIni"_s, u"SD_HORA_ALB_INI"_s},
        {u"lbHoraFin"_s, {}, u"a"_s},
        {u"cdbteHoraFin"_s, u"SD_HORA_ALB_FIN"_s},
        {u"lbFranjaHoraria"_s, {}, u"Franja h."_s},
        {u"icbdbFranjaHoraria"_s, u"V_FRANJA_HORARIA"_s},
        {u"chbdbFactManRep"_s, u"B_FACT_MAN_REP"_s, u"Facturar man. rep."_s, true},
        {u"chbdbAcuse"_s, u"B_ACUSE"_s, u"Acuse"_s},
        {u"chbdbRetorno"_s, u"B_RETORNO"_s, u"Retorno"_s},
        {u"chbdbSabado"_s, u"B_SABADO"_s, u"Sábado"_s},
        {u"chbdbGestOri"_s, u"B_GEST_ORI"_s, u"Gestión en origen"_s, true},
        {u"chbdbGestDes"_s, u"B_GEST_DES"_s, u"Gestión en destino"_s},
        {u"chbdbFactAnticipo"_s, u"B_FACT_ANTICIPO"_s, u"Facturar anticipo"_s},
        {u"chbdbManipulacion"_s, u"B_MANIPULACION"_s, u"Manipulación"_s},
        {u"lbObs"_s, {}, u"Obs."_s, true},
        {u"mdbObs"_s, u"V_OBS"_s},
    };
}

} // namespace

// The panel and its grid have to exist when this ends, because derived constructors place their
// fields in them straight away. The model is kept by reference and must outlive the page; propio
// is moved into the page.
PaginaDatosNota::PaginaDatosNota(const QString& nombre, const QString& caption, const QString& panel,
                                 ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioRegistro(nombre, caption, contexto, padre), m_albaran(contexto.modelo), m_c(std::move(propio))
{
    ConBarra(QString(), {});
    m_panel = new QWidget(this);
    m_panel->setObjectName(panel);
    new QGridLayout(m_panel);
    layout()->addWidget(m_panel);
    // The cast relies on the base page having a vertical box layout. The stretch takes the spare
    // height, which keeps the panel at the top of the tab.
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
}

CampoCodigo* PaginaDatosNota::campoCodigo(const QString& sufijo, const QString& caption, const QString& campo)
{
    auto* c = new CampoCodigo(*this, *m_panel, sufijo, caption);
    auto* g = static_cast<QGridLayout*>(m_panel->layout());
    // The row comes from what the grid holds at this moment, so the order of the calls is the
    // order on screen.
    const int fila = g->rowCount();
    g->addWidget(c->etiqueta(), fila, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(c->codigo());
    h->addWidget(c->descripcion(), 1);
    // A column span of -1 runs to the right edge of the grid, so the code and its description use
    // the width of however many columns the other fields need.
    g->addLayout(h, fila, 1, 1, -1);
    for (const widgets::ButtonEdit::Button& b : c->codigo()->buttons())
        b.action->setEnabled(false);
    // The pair waits here until Crea binds it. A box made after Crea has run would stay unbound.
    m_enlaces.append({c, campo});
    return c;
}

void PaginaDatosNota::Crea(ComandosFormulario&)
{
    for (const auto& [c, campo] : m_enlaces)
        m_c.fuente.bind(c->codigo(), campo);
}

// Editing and the kind of note act separately: the first enables the panel, the second shows or
// hides it. The kind is read from the sub-number box and not from the note's row, so the box must
// hold the right text before this is called.
void PaginaDatosNota::HabilitaBotones()
{
    m_panel->setEnabled(m_albaran.Editando());
    m_panel->setVisible(!AlbaranMostrado::EsLocal(m_c.subalbaran()));
}

const QStringList& PaginaDatosAlbaran::Marcas()
{
    static const QStringList marcas{u"chbdbFactManRep"_s, u"chbdbAcuse"_s,        u"chbdbRetorno"_s,      u"chbdbSabado"_s,
                                    u"chbdbGestOri"_s,    u"chbdbGestDes"_s,      u"chbdbFactAnticipo"_s, u"chbdbManipulacion"_s};
    return marcas;
}

// The constructor gives two decimals and no currency symbol to the boxes named here, so a new
// weight or size has to be added to this list as well as to camposDatosAlbaran.
const QStringList& PaginaDatosAlbaran::Pesos()
{
    static const QStringList pesos{u"cedbPesoReal"_s, u"cedbPesoVol"_s, u"cedbPesoFact"_s,
                                   u"cedbAlto"_s,     u"cedbAncho"_s,   u"cedbLargo"_s};
    return pesos;
}

// These boxes get the session's currency format. The base and the total belong here although they
// are read-only, because they are displayed as amounts too.
const QStringList& PaginaDatosAlbaran::Importes()
{
    static const QStringList importes{u"cedbCobCli"_s, u"cedbReembolso"_s, u"cedbValor"_s,
                                      u"cedbAnticipo"_s, u"cedbBaseImp"_s, u"cedbTotal"_s};
    return importes;
}

// The steps depend on their order: the fields are built, then found by name and set up, then the
// country box goes in after them. The time, band and country controls end up disabled and stay so
// until the article rules run.
PaginaDatosAlbaran::PaginaDatosAlbaran(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaDatosNota(nombreSistema(Nombre), u"Datos del albarán"_s, nombreSistema(NombrePanel), contexto, std::move(propio), padre)
{
    QWidget& p = *Panel();
    // Nothing below can be found by name before this call. The pattern on the package boxes
    // accepts an empty box or up to nine digits, so the largest entry, 999999999, still fits a
    // 32-bit integer.
    ConstruyeCampos(p, camposDatosAlbaran(), &contextoDatos().fuente);
    // Whole numbers of packages; weights and sizes with two decimals, amounts in the session's
    // currency, each in the session's locale.
    for (const QString& n : {u"cdbeDoc"_s, u"cdbePaq"_s, u"cdbeBul"_s})
        if (auto* e = controlDatos<widgets::TextEdit>(p, n))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,9}"_s), e));
    // An empty symbol makes the amount formatter give a plain number, so weights and amounts share
    // one way of formatting.
    const QString real = FormatoImporte(QString(), false, 2);
    for (const QString& n : Pesos())
        if (auto* e = controlDatos<widgets::CurrencyEdit>(p, n)) {
            // A tag the form's number conventions leave alone: no unit, two decimals.
            e->setTag(3);
            e->setDisplayFormat(real);
            e->setDecimals(2);
        }
    // The session's number of decimals goes into the display format and into the box itself. With
    // 3 decimals, for instance, three are shown and three are kept; setting one without the other
    // would make them disagree.
    const QString moneda = FormatoImporte(SesionActiva.SimboloMoneda, SesionActiva.SimboloDelante, SesionActiva.DecimalesMoneda);
    for (const QString& n : Importes())
        if (auto* e = controlDatos<widgets::CurrencyEdit>(p, n)) {
            e->setDisplayFormat(moneda);
            e->setDecimals(SesionActiva.DecimalesMoneda);
        }
    // What the server works out is shown, not typed.
    for (const QString& n : {u"cedbBaseImp"_s, u"cedbTotal"_s, u"cdbeCodEnvio"_s})
        if (auto* e = controlDatos<QLineEdit>(p, n)) {
            // The boxes are handled as QLineEdit because the list mixes amount and text boxes; the
            // cast reaches their data-bound side, whose link may be missing.
            if (auto* editor = dynamic_cast<widgets::Editor*>(e); editor && editor->dataLink())
                editor->dataLink()->setReadOnly(true);
            e->setReadOnly(true);
            // A read-only line edit still takes the focus, so without this the Tab key would stop
            // on boxes where nothing can be typed.
            e->setFocusPolicy(Qt::NoFocus);
        }
    using Item = widgets::ImageComboBox::Item;
    // The first value of an item goes with the column and the second is what the user reads: the
    // "P" that InicializaAlbaran writes for a note that is not local appears as "Pagados".
    controlDatos<widgets::ImageComboBox>(p, u"icbdbPortes"_s)->setItems({Item{u"D"_s, u"Debidos"_s}, Item{u"P"_s, u"Pagados"_s}});
    controlDatos<widgets::ImageComboBox>(p, u"icbdbCargosAduaneros"_s)
        ->setItems({Item{u"C"_s, u"Cliente"_s}, Item{u"D"_s, u"Destinatario"_s}});
    icbdbFranjaHoraria = controlDatos<widgets::ImageComboBox>(p, u"icbdbFranjaHoraria"_s);
    // The item " " matches the value AplicaHorario stores when the band is disabled, so the two
    // have to change together.
    icbdbFranjaHoraria->setItems({Item{u" "_s, QString()}, Item{u"M"_s, u"Mañana"_s}, Item{u"T"_s, u"Tarde"_s}});
    chbHorario = controlDatos<QCheckBox>(p, nombreSistema(Horario));
    // clicked comes from the user and not from setChecked, so HabilitaHorario can set the box
    // without setting off HorarioPulsado.
    connect(chbHorario, &QCheckBox::clicked, this, [this] { HorarioPulsado(); });
    EtiquetaObservaciones = controlDatos<QLabel>(p, u"lbObs"_s);
    OcupaFila(*controlDatos<QWidget>(p, nombreSistema(Observaciones)));
    Pais = campoCodigo(u"CodPais"_s, u"País"_s, u"V_COD_PAIS"_s);
    Pais->setHabilitado(false);
    aplicaHorario(false, false);
}

// The captions are switched with their boxes. This touches the controls and leaves the note's
// values alone; AplicaHorario clears those.
void PaginaDatosAlbaran::aplicaHorario(bool horario, bool franja)
{
    QWidget& p = *Panel();
    for (const QString& n : {u"lbHoraIni"_s, u"cdbteHoraIni"_s, u"lbHoraFin"_s, u"cdbteHoraFin"_s})
        controlDatos<QWidget>(p, n)->setEnabled(horario);
    for (const QString& n : {u"lbFranjaHoraria"_s, u"icbdbFranjaHoraria"_s})
        controlDatos<QWidget>(p, n)->setEnabled(franja);
}

// The times must be read before AplicaHorario can clear them. Take an article that allows both and
// a note from 09:00 to 11:00: the box is checked, the rule gives times on and band off, and while
// editing the band becomes " ". Without a start time the box is unchecked and the band opens
// instead.
void PaginaDatosAlbaran::HabilitaHorario()
{
    AlbaranMostrado& a = albaran();
    MemTable& nota = a.Tablas().albaranes;
    const ArticuloHorario permite = PermisosArticulo(a.Tablas().consArticulos, TablaConFila(nota) ? a.Valor(u"V_COD_ARTI"_s) : QString());
    // Kept in the model so that HorarioPulsado can apply the rule without going back to the
    // articles lookup.
    a.setPermisosArticulo(permite.franja, permite.horario);
    chbHorario->setEnabled(permite.horario);
    chbHorario->setChecked(permite.horario && TablaConFila(nota) && !nota.value(u"SD_HORA_ALB_INI"_s).isNull());
    const HabilitacionHorario h = ReglaHorario(chbHorario->isChecked(), permite.horario, permite.franja);
    aplicaHorario(h.horas, h.franja);
    if (!TablaConFila(nota)) {
        chbHorario->setChecked(false);
        return;
    }
    // Does nothing unless the row is being edited or inserted, which is why the whole method can
    // also run for a note that is merely shown.
    AplicaHorario(nota, h);
    chbHorario->setChecked(!nota.value(u"SD_HORA_ALB_INI"_s).isNull() && !nota.value(u"SD_HORA_ALB_FIN"_s).isNull());
}

// Uses the permissions left by the last HabilitaHorario. Checking the box with a window allowed
// gives times on and band off, so the band is blanked; unchecking it sets the two times to null,
// and the hours typed before do not come back if it is checked again.
void PaginaDatosAlbaran::HorarioPulsado()
{
    const AlbaranMostrado& a = albaran();
    const HabilitacionHorario h = ReglaHorario(chbHorario->isChecked(), a.PermiteHorario(), a.PermiteFranjaHoraria());
    aplicaHorario(h.horas, h.franja);
    AplicaHorario(a.Tablas().albaranes, h);
}

// Without a row an empty code is looked up. Unlike the time rule, this method writes no column of
// the note itself.
void PaginaDatosAlbaran::HabilitaPais()
{
    const AlbaranMostrado& a = albaran();
    Pais->setHabilitado(PaisHabilitado(a.Tablas().consArticulos, a.ConFila() ? a.Valor(u"V_COD_ARTI"_s) : QString()));
}

PaginaDatosAdicionales::PaginaDatosAdicionales(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaDatosNota(nombreSistema(Nombre), u"Datos adicionales"_s, nombreSistema(NombrePanel), contexto, std::move(propio), padre)
{
    // Made before the custom fields because campoCodigo takes its row from the grid as it stands.
    SalidaRuta = campoCodigo(u"CodSalRuta"_s, u"Salida de ruta"_s, u"V_COD_SAL_RUTA"_s);
    // The captions until the session's replace them.
    ConstruyeCampos(*Panel(),
                    {{u"lbCampo1"_s, {}, u"Campo 1"_s, true},
                     {u"cdbeCampo1"_s, u"V_CAMPO_1"_s},
                     {u"lbCampo2"_s, {}, u"Campo 2"_s, true},
                     {u"cdbeCampo2"_s, u"V_CAMPO_2"_s},
                     {u"lbCampo3"_s, {}, u"Campo 3"_s, true},
                     {u"cdbeCampo3"_s, u"V_CAMPO_3"_s},
                     {u"lbCampo4"_s, {}, u"Campo 4"_s, true},
                     {u"mdbCampo4"_s, u"V_CAMPO_4"_s},
                     {u"chbdbCampo5"_s, u"B_CAMPO_5"_s, u"Campo 5"_s, true}},
                    &contextoDatos().fuente);
}

QList<QWidget*> PaginaDatosAdicionales::TitulosCampos() const
{
    QList<QWidget*> t;
    // The order is a contract: TfAlbaranes::FormShow passes these on by position, 0 to 3 for the
    // labels and 4 for the check box, which carries its own caption.
    for (const QString& n : {u"lbCampo1"_s, u"lbCampo2"_s, u"lbCampo3"_s, u"lbCampo4"_s, u"chbdbCampo5"_s})
        t.append(controlDatos<QWidget>(*Panel(), n));
    return t;
}

} // namespace facturacion
