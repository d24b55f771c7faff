/*
 * Window that prints a single cheque from data typed by the user or handed over by the caller.
 * FormShow fills the editors from the members, and Imprime validates them, adds one row to the
 * shared tbTalones table, prints the chosen report and asks whether it came out well. The table is
 * emptied again after each print, whatever the answer. The window runs either modal, where a
 * confirmed print closes it with accept, or as an ordinary window that stays open for another
 * cheque; m_modal decides which.
 */
#include "settlements/collections/payment/TfImprTalones.h"

#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/collections/payment/TalonesInfAux.h"

#include <QtCore/QEvent>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto kInfAuxTalones = u"InfAuxTalones";
const QString kNavegaTalones = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfImprTalones::TfImprTalones(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprTalones"_s);
    setWindowTitle(QString::fromUtf8("Impresión de cheque/talón"));
    construye();
}

TfImprTalones::~TfImprTalones() = default;

void TfImprTalones::construye()
{
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* panel = new QWidget(contenido);
    panel->setObjectName(u"pnDatos"_s);
    auto* formulario = new QFormLayout(panel);
    cdeFecPago = new widgets::DateEdit(panel);
    cdeFecPago->setObjectName(u"cdeFecPago"_s);
    formulario->addRow(u"Fecha Pago"_s, cdeFecPago);
    cdeFecVen = new widgets::DateEdit(panel);
    cdeFecVen->setObjectName(u"cdeFecVen"_s);
    formulario->addRow(u"Fecha Vencimiento"_s, cdeFecVen);
    // The banks table is passed as a function, so fcdmConsultas is reached when the field asks for
    // the table and not while the window is being built.
    beCodBan = new CampoCodigo(*this, *panel, u"beCodBan"_s, u"edNomBan"_s, u"Buscar banco"_s,
                               []() -> dataset::MemTable& { return fcdmConsultas->tbConsBancos; }, u"TfManConsBancos"_s,
                               [] { return QString(); });
    beCodBan->setCampoDescripcion(u"V_NOM_BAN"_s);
    formulario->addRow(u"Banco"_s, beCodBan->fila());
    edBeneficiario = new QLineEdit(panel);
    edBeneficiario->setObjectName(u"edBeneficiario"_s);
    edBeneficiario->setMaxLength(100);
    formulario->addRow(u"Beneficiario"_s, edBeneficiario);
    ceImporte = new widgets::CurrencyEdit(panel);
    ceImporte->setObjectName(u"ceImporte"_s);
    ceImporte->setDisplayFormat(QString::fromUtf8(",0.00 €;-,0.00 €"));
    ceImporte->setNullable(false);
    formulario->addRow(u"Importe"_s, ceImporte);
    cbFormato = new widgets::ImageComboBox(panel);
    cbFormato->setObjectName(u"cbFormato"_s);
    lbFormato = new QLabel(u"Formato"_s, panel);
    lbFormato->setBuddy(cbFormato);
    formulario->addRow(lbFormato, cbFormato);
    columna->addWidget(panel);
    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    bAcepta->setText(u"&Imprimir"_s);
    bCancela->setText(u"Cerrar"_s);
    // "&Imprimir" ends the modal window only once the cheque printed; "Cerrar" closes the other.
    disconnect(bAcepta, &QPushButton::clicked, this, &QDialog::accept);
    disconnect(bCancela, &QPushButton::clicked, this, &QDialog::reject);
    setContenido(contenido);
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    // Printing goes through EjecutaComando instead of a direct call, and the result of Imprime is
    // dropped here: Imprime closes the window itself when it should.
    connect(bAcepta, &QPushButton::clicked, this, [this] { EjecutaComando([this] { Imprime(); }); });
    connect(bCancela, &QPushButton::clicked, this, [this] { bCancelaClick(); });
    connect(ceImporte, &widgets::CurrencyEdit::exited, this, [this] { ceImporteExit(); });
    // The filter sits on the inner line edit because that is the widget eventFilter compares with
    // and whose focus events it needs to see.
    for (widgets::DateEdit* fecha : {cdeFecPago, cdeFecVen})
        fecha->lineEdit()->installEventFilter(this);
}

// Only Tab, Backtab and the mouse count as leaving a date. Other reasons, such as switching to
// another application or opening a popup, must not raise the message.
bool TfImprTalones::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a date for another control of the window: an empty one keeps the focus.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        for (widgets::DateEdit* fecha : {cdeFecPago, cdeFecVen}) {
            if (watched == fecha->lineEdit() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)) {
                // Turns the typed text into the date before the check, which looks at date() and
                // not at the text.
                fecha->acceptText();
                // Queued because the focus change is still under way during FocusOut: a message
                // box or setFocus at this point would interfere with it. The check runs once
                // control is back in the event loop. The event itself is passed on as usual.
                QMetaObject::invokeMethod(this, [this, fecha] { cdeFecPagoExit(fecha); }, Qt::QueuedConnection);
            }
        }
    }
    return TfFormBase::eventFilter(watched, event);
}

void TfImprTalones::FormShow()
{
    TfFormBase::FormShow();
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {cdeFecPago, cdeFecVen}) {
        // Dates that already have a value are kept; only empty ones get today's.
        if (!fecha->date())
            fecha->setDate(hoy);
    }
    edBeneficiario->setText(m_beneficiario);
    ceImporte->setValue(m_importe.rounded(SesionActiva.DecimalesMoneda).toDouble());
    CargaComboInformes(QString::fromUtf16(kInfAuxTalones), *cbFormato, false);
    // The label follows the state in which CargaComboInformes left the combo, so the two are
    // enabled or disabled together.
    lbFormato->setEnabled(cbFormato->isEnabled());
    cdeFecPago->setFocus(Qt::OtherFocusReason);
}

// Connected to finished. Outside modal use it unchecks the action tied to the window, which would
// otherwise still show it as open.
void TfImprTalones::FormClose()
{
    if (!m_modal && m_action)
        m_action->setChecked(false);
}

void TfImprTalones::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {cdeFecPago, cdeFecVen})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kNavegaTalones);
    setAyudaTeclado(beCodBan->codigo(), u"[F3] Buscar banco, "_s + kNavegaTalones);
    for (QWidget* control : std::initializer_list<QWidget*>{edBeneficiario, ceImporte, cbFormato})
        setAyudaTeclado(control, kNavegaTalones);
    setAyudaTeclado(bAcepta, u"[Intro] Imprimir, [Esc] Cerrar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cerrar"_s);
}

// Serves both dates, despite its name: the editor to check comes as the argument. Returns false
// after showing the message and putting the focus back on the empty date, which Imprime uses to
// stop.
bool TfImprTalones::cdeFecPagoExit(widgets::DateEdit* fecha)
{
    if (fecha->date())
        return true;
    MuestraMensaje(rsgInformacion, u"Debe indicar una fecha correcta"_s, MB_ICONINFORMATION, MB_OK);
    fecha->setFocus(Qt::OtherFocusReason);
    return false;
}

// Rounds to the currency's decimals of the session, so the editor shows the amount that will be
// printed. Imprime calls it as well, since printing can start with the focus still in the editor.
void TfImprTalones::ceImporteExit()
{
    const double valor = ceImporte->value().toDouble();
    ceImporte->setValue(Redondea(SesionActiva.DecimalesMoneda, valor));
}

// A modal window must end with a result for its caller, so it is rejected; the other one is simply
// closed.
void TfImprTalones::bCancelaClick()
{
    if (m_modal)
        reject();
    else
        close();
}

// Builds the row from the editors, not from the members, so the user's changes are what gets
// printed. The payee code stays empty, as this cheque does not come from grouped rows. The town is
// that of m_agencia, and is empty when there is no agency.
void TfImprTalones::CargaTalon()
{
    liquidaciones::FilaTalon fila;
    fila.razSocBene = edBeneficiario->text();
    fila.importe = core::Amount::fromDouble(ceImporte->value().toDouble()).rounded(SesionActiva.DecimalesMoneda);
    fila.ciudad = liquidaciones::CiudadAgencia(m_agencia);
    fila.fechaPago = cdeFecPago->date() ? cdeFecPago->date()->date() : QDate();
    fila.fechaVen = cdeFecVen->date() ? cdeFecVen->date()->date() : QDate();
    dataset::MemTable& talones = fcdmMantenimientos->tbTalones;
    liquidaciones::AnadeTalon(talones, fila);
    // AnadeTalon leaves the row in edit; without this post it would not be complete for the
    // report.
    talones.post();
}

bool TfImprTalones::Imprime()
{
    // Commits the editor that still has the focus, so a value just typed is not missed when
    // printing starts from the keyboard.
    widgets::Editor::commitFocused();
    for (widgets::DateEdit* fecha : {cdeFecPago, cdeFecVen}) {
        // Both dates are checked again here because the check on leaving them depends on how the
        // focus moved. The first empty one stops the print before any row is added.
        fecha->acceptText();
        if (!cdeFecPagoExit(fecha))
            return false;
    }
    ceImporteExit();
    dataset::MemTable& talones = fcdmMantenimientos->tbTalones;
    CargaTalon();
    talones.setIndexFieldNames(u"V_COD_BENE"_s);
    // Runs on every way out from here, including a "No" to the question or an exception while
    // printing. Without it the row would remain in the shared table and come out again with the
    // next cheque.
    const auto vacia = qScopeGuard([&talones] { AbreTablaVacia(talones); });
    ImprimeInforme(QString::fromUtf16(kInfAuxTalones), nullptr, InformeElegido(*cbFormato), false, true, false, false);
    // On any answer but "Yes" the editors keep their values and the window stays open, so the same
    // cheque can be printed again.
    if (MuestraMensaje(rsgConfirmacion, QString::fromUtf8("¿Se imprimieron correctamente los cheques?"), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // Clears the bank and the amount for the next cheque; the payee, the dates and the format stay
    // as they are.
    beCodBan->codigo()->setText(QString());
    beCodBan->descripcion()->setText(QString());
    ceImporte->setValue(0.0);
    if (m_modal)
        accept();
    return true;
}

std::optional<int> AbreImprTalones(const TfFormBase& origen, const QString& beneficiario, const QString& agencia, core::Amount importe)
{
    // The values are assigned in the callback that receives the opened window. Modal is among them
    // because both the closing and the end of a print depend on it.
    return AbreModalRegistrada(QString::fromUtf16(TfImprTalones::Clase), origen, [&](const VentanaAbierta& ventana) {
        ventana.asigna(props::Modal, true);
        ventana.asigna(props::Beneficiario, beneficiario);
        ventana.asigna(props::Agencia, agencia);
        ventana.asigna(props::Importe, importe);
    });
}
