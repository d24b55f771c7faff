/*
 * Edits the workstation's printing and sound settings, starting from SesionActiva and, for the
 * return label model, from the INI file first. FormCreate fills the printer and model combos, and
 * FormShow then loads the quadrant and sounds and fits the height to the visible groups. On
 * acceptance, done saves before it lets the dialog close, and grabaConfiguracion writes the file
 * and reloads SesionActiva from it. The quadrant is the exception: it goes to SesionActiva only
 * and is not written to the file.
 */
#include "session/TfConfiguracionLocal.h"

#include "base/FicherosLocales.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/appReports.h"
#include "platform/widgets/FileDialog.h"
#include "platform/core/IniFile.h"
#include "session/DialogButtons.h"
#include "platform/reporting/InstalledPrinters.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor azulClaro(158, 190, 245);

// Uses a temporary combo as the loader and drops its first entry, because llena puts its own "Por
// defecto" with value 0 in front. With no entries loaded, mid(1) gives an empty list.
QList<widgets::ImageComboBox::Item> variantesLocales(const QString& clave)
{
    widgets::ImageComboBox combo;
    CargaComboInformes(clave, combo, true);
    return combo.items().mid(1);
}

// The items must be in place before the value is set. If the combo then reads null, it falls back
// to 0, "Por defecto"; the caller has to remember the original value if it matters, as FormCreate
// does with m_devGuardado.
void llena(widgets::ImageComboBox& combo, const QList<widgets::ImageComboBox::Item>& variantes, int actual)
{
    QList<widgets::ImageComboBox::Item> items{{0, u"Por defecto"_s}};
    items.append(variantes);
    combo.setItems(items);
    combo.setValue(actual);
    if (combo.value().isNull())
        combo.setValue(0);
}

// A combo with no value counts as 0, the same number as "Por defecto".
int valorDe(const widgets::ImageComboBox& combo)
{
    return combo.value().isNull() ? 0 : combo.value().toInt();
}

// A panel whose click chooses its quadrant.
class PanelCuadrante final : public QLabel {
public:
    PanelCuadrante(const QString& texto, QWidget* parent, std::function<void(QLabel*)> click)
        : QLabel(texto, parent), m_click(std::move(click))
    {
        setAlignment(Qt::AlignCenter);
        // Needed for the quadrant colours: pintaCuadrantes changes the palette's Window colour,
        // which a label does not paint unless it fills its background.
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setMinimumSize(60, 40);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_click(this);
    }

private:
    std::function<void(QLabel*)> m_click;
};

QLineEdit* editorFichero(QWidget* parent, const QString& nombre)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(nombre);
    return edit;
}

} // namespace

// An empty source is replaced here by variantesLocales, so FormCreate can call m_variantes without
// testing it.
TfConfiguracionLocal::TfConfiguracionLocal(QWidget* parent, Variantes variantes)
    : TfFormBase(parent), m_variantes(variantes ? std::move(variantes) : Variantes(&variantesLocales))
{
    setObjectName(u"fConfiguracionLocal"_s);
    setWindowTitle(u"Configuración local"_s);

    auto* contenido = new QWidget(this);
    auto* column = new QVBoxLayout(contenido);
    grpImpresion = new QGroupBox(u" Impresión de etiquetas "_s, contenido);
    grpImpresion->setObjectName(u"grpImpresion"_s);
    auto* form = new QFormLayout(grpImpresion);
    cbImpresora = new QComboBox(grpImpresion);
    cbImpresora->setObjectName(u"cbImpresora"_s);
    form->addRow(u"Impresora"_s, cbImpresora);
    // The table holds the addresses of the member pointers, so the loop both creates each combo
    // and stores it in its member.
    const std::pair<widgets::ImageComboBox**, std::pair<const char*, QString>> modelos[] = {
        {&icbModelo, {"icbModelo", u"Modelo"_s}},
        {&icbModeloDev, {"icbModeloDev", u"Modelo dev."_s}},
        {&icbModeloRec, {"icbModeloRec", u"Modelo rec."_s}},
        {&icbModeloInt, {"icbModeloInt", u"Modelo int."_s}}};
    for (const auto& [combo, datos] : modelos) {
        *combo = new widgets::ImageComboBox(grpImpresion);
        (*combo)->setObjectName(QLatin1StringView(datos.first));
        form->addRow(datos.second, *combo);
    }
    // Tells a model the user picked from one the combo merely shows; grabaConfiguracion needs the
    // difference to decide which value to write.
    connect(icbModeloDev, &widgets::ImageComboBox::valueCommitted, this, [this] { m_devElegido = true; });
    column->addWidget(grpImpresion);

    grpCuadrante = new QGroupBox(u" Cuadrante de inicio para impresión en A4  "_s, contenido);
    grpCuadrante->setObjectName(u"grpCuadrante"_s);
    auto* rejilla = new QGridLayout(grpCuadrante);
    for (int i = 0; i < 4; ++i) {
        // The caption is also the data: SeleccionarCuadrante and pintaCuadrantes read the quadrant
        // number back from the text, so it must remain a plain number. The panels fill the grid by
        // rows: i = 2 gives caption 3 at row 1, column 0.
        auto* panel = new PanelCuadrante(QString::number(i + 1), grpCuadrante, [this](QLabel* p) { SeleccionarCuadrante(p); });
        panel->setObjectName(u"pnlCuadrante"_s + QString::number(i + 1));
        rejilla->addWidget(panel, i / 2, i % 2);
        pnlCuadrantes.append(panel);
    }
    column->addWidget(grpCuadrante);

    grpSonido = new QGroupBox(u" Sonido "_s, contenido);
    grpSonido->setObjectName(u"grpSonido"_s);
    auto* sonidos = new QFormLayout(grpSonido);
    beSonidoOk = editorFichero(grpSonido, u"beSonidoOk"_s);
    beSonidoError = editorFichero(grpSonido, u"beSonidoError"_s);
    for (QLineEdit* edit : {beSonidoOk, beSonidoError}) {
        QAction* boton = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
        boton->setText(u"..."_s);
        // The edit pointer is captured by value, so each button keeps its own field after the loop
        // ends.
        connect(boton, &QAction::triggered, this, [this, edit] { EjecutaComando([this, edit] { beFicheroPropertiesButtonClick(edit); }); });
    }
    sonidos->addRow(u"Sonido Ok"_s, beSonidoOk);
    sonidos->addRow(u"Sonido Error"_s, beSonidoError);
    column->addWidget(grpSonido);

    std::tie(bAcepta, bCancela) = addAcceptCancel(*column, contenido, *this);
    column->addStretch(1);
    setContenido(contenido);
}

TfConfiguracionLocal::~TfConfiguracionLocal() = default;

QString TfConfiguracionLocal::FicheroConfiguracion()
{
    return FicheroConfiguracionLocal();
}

void TfConfiguracionLocal::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setDialogKeyHelp(*this, {cbImpresora, icbModelo, icbModeloDev, icbModeloRec, icbModeloInt}, bAcepta, bCancela);
    // Extends the help text of the printer combo, so it has to come after setDialogKeyHelp, which
    // receives that combo.
    const QString buscar = u"[F3] Buscar fichero, "_s + AyudaTeclado(cbImpresora);
    setAyudaTeclado(beSonidoOk, buscar);
    setAyudaTeclado(beSonidoError, buscar);
}

void TfConfiguracionLocal::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Accepting requires a profile with the "LE" right. The enabled state is also what done tests
    // before it saves.
    bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE"_s);
}

void TfConfiguracionLocal::FormCreate()
{
    TfFormBase::FormCreate();
    cbImpresora->addItems(reporting::InstalledPrinters::names());
    // A configured printer that is not installed here is added to the list; otherwise nothing
    // would be selected and saving would replace its name with an empty one.
    if (!SesionActiva.ImpresoraEtiquetas.isEmpty() && cbImpresora->findText(SesionActiva.ImpresoraEtiquetas) < 0)
        cbImpresora->addItem(SesionActiva.ImpresoraEtiquetas);
    // With no printer configured the search normally gives -1, which clears the selection Qt makes
    // by itself when items are added to an empty combo.
    cbImpresora->setCurrentIndex(cbImpresora->findText(SesionActiva.ImpresoraEtiquetas));
    llena(*icbModelo, m_variantes(u"ConsImprEtiq"_s), SesionActiva.ModeloEtiqueta);
    llena(*icbModeloRec, m_variantes(u"ConsImprEtiqRec"_s), SesionActiva.ModeloEtiquetaRec);
    llena(*icbModeloInt, m_variantes(u"ConsImprEtiqInt"_s), SesionActiva.ModeloEtiquetaInt);
    // The return model in force is the file's: the client does not read it at login.
    const core::IniFile ini(FicheroConfiguracion());
    const QString dev = ini.readString(u"Impresion"_s, u"EtiquetaDev"_s);
    bool numero = false;
    const int devGuardado = dev.toInt(&numero);
    // A missing or non-numeric entry falls back to the session's model, while a stored "0" is a
    // number and is kept. The value is remembered apart from the combo, which may have no item for
    // it.
    m_devGuardado = numero ? core::Variant(devGuardado) : core::Variant(SesionActiva.ModeloEtiquetaDev);
    llena(*icbModeloDev, m_variantes(u"ConsImprEtiqDev"_s), m_devGuardado.toInt());
    // Reset once the combo is filled, so that only later commits count as a choice by the user.
    m_devElegido = false;
}

void TfConfiguracionLocal::FormShow()
{
    TfFormBase::FormShow();
    // The height is fixed, so each optional group adds its own share: 275 alone, 400 with the
    // quadrants, 360 with the sounds and 485 with both.
    int alto = 275;
    grpCuadrante->setVisible(false);
    grpSonido->setVisible(false);
    // Loaded even when the quadrant group stays hidden, because done writes m_cuadrante back on
    // every accepted save.
    m_cuadrante = SesionActiva.CuadranteInicioA4;
    if (SesionActiva.PideCuadranteA4) {
        pintaCuadrantes();
        alto += 125;
        grpCuadrante->setVisible(true);
    }
    beSonidoOk->setText(SesionActiva.FicheroSonidoOk);
    beSonidoError->setText(SesionActiva.FicheroSonidoError);
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        alto += 85;
        grpSonido->setVisible(true);
    }
    setFixedHeight(alto);
}

void TfConfiguracionLocal::pintaCuadrantes()
{
    for (QLabel* panel : std::as_const(pnlCuadrantes)) {
        QPalette p = panel->palette();
        // Only the panel whose number equals m_cuadrante gets the tooltip colour. A value outside
        // 1 to 4, such as -1, leaves all four in light blue.
        p.setColor(QPalette::Window, panel->text().toInt() == m_cuadrante ? QToolTip::palette().color(QPalette::ToolTipBase) : azulClaro);
        panel->setPalette(p);
    }
}

void TfConfiguracionLocal::SeleccionarCuadrante(QLabel* panel)
{
    bool numero = false;
    const int n = panel->text().toInt(&numero);
    m_cuadrante = numero ? n : -1;
    pintaCuadrantes();
}

void TfConfiguracionLocal::beFicheroPropertiesButtonClick(QLineEdit* edit)
{
    const QString fichero = widgets::FileDialog::open(this, QString(), u"Archivo de audio de Windows (*.wav)"_s, edit->text());
    // An empty result means no file was chosen, and the present text stays.
    if (!fichero.isEmpty())
        edit->setText(fichero);
}

void TfConfiguracionLocal::done(int resultado)
{
    if (resultado == QDialog::Accepted) {
        // Returning without calling the base keeps the dialog open. The test is needed here
        // because done can be reached without a click on the button.
        if (!bAcepta->isEnabled())
            return;
        SesionActiva.CuadranteInicioA4 = m_cuadrante;
        // Becomes true only if grabaConfiguracion returns normally. If it throws and
        // EjecutaComando handles the exception, the flag stays false and the dialog remains open
        // with the entries intact.
        bool grabado = false;
        EjecutaComando([&] {
            grabaConfiguracion();
            grabado = true;
        });
        if (!grabado)
            return;
    }
    TfFormBase::done(resultado);
}

void TfConfiguracionLocal::grabaConfiguracion()
{
    const QString fichero = FicheroConfiguracion();
    // Creates the "ini" folder on a first save; mkpath also succeeds when the folder already
    // exists.
    QDir().mkpath(DirectorioAplicacion() + u"ini"_s);
    core::IniFile ini(fichero);
    ini.writeString(u"Impresion"_s, u"Impresora"_s, cbImpresora->currentText());
    ini.writeString(u"Impresion"_s, u"Etiqueta"_s, QString::number(valorDe(*icbModelo)));
    ini.writeString(u"Impresion"_s, u"EtiquetaRec"_s, QString::number(valorDe(*icbModeloRec)));
    ini.writeString(u"Impresion"_s, u"EtiquetaInt"_s, QString::number(valorDe(*icbModeloInt)));
    // Keeps a stored return model that the combo could not show. If the file holds 7 and the combo
    // fell back to 0, saving without a choice writes 7 again, since 0 differs from 7 and
    // m_devElegido is false. Choosing "Por defecto" sets the flag, and 0 is written.
    const int dev = m_devElegido || icbModeloDev->value().toInt() == m_devGuardado.toInt() ? valorDe(*icbModeloDev) : m_devGuardado.toInt();
    ini.writeString(u"Impresion"_s, u"EtiquetaDev"_s, QString::number(dev));
    ini.writeString(u"Sonido"_s, u"SonidoOk"_s, beSonidoOk->text());
    ini.writeString(u"Sonido"_s, u"SonidoError"_s, beSonidoError->text());
    ini.saveAs(fichero);

    // Read through a new object after saveAs, so the running session takes the values as stored in
    // the file and not as held by the controls.
    const core::IniFile leido(fichero);
    SesionActiva.ImpresoraEtiquetas = leido.readString(u"Impresion"_s, u"Impresora"_s);
    SesionActiva.ModeloEtiqueta = leido.readInteger(u"Impresion"_s, u"Etiqueta"_s);
    SesionActiva.ModeloEtiquetaRec = leido.readInteger(u"Impresion"_s, u"EtiquetaRec"_s);
    SesionActiva.ModeloEtiquetaInt = leido.readInteger(u"Impresion"_s, u"EtiquetaInt"_s);
    SesionActiva.ModeloEtiquetaDev = leido.readInteger(u"Impresion"_s, u"EtiquetaDev"_s);
    SesionActiva.FicheroSonidoOk = leido.readString(u"Sonido"_s, u"SonidoOk"_s);
    SesionActiva.FicheroSonidoError = leido.readString(u"Sonido"_s, u"SonidoError"_s);
}
