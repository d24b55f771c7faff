/*
 * Prints the delivery notes of one date from a backup file, either downloaded from the backup
 * server or picked on disk. bImprimirClick obtains the path from descarga or from the edit box and
 * passes it to imprimeFichero, which loads the file into a shared table, compares its date with
 * the one asked for and runs the report. Each step shows its own message on failure and ends the
 * command there.
 */
#include "distribution/prints/TfImprAlbEntBackup.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "distribution/prints/DescargaAlbaranesBackup.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kInformeAlbEntBackup = u"ConsAlbEntSC"_s;
const QString kTablaAlbEntBackup = u"CONS_GENERA_ALBARAN_ENTR_BACKUP"_s;

} // namespace

TfImprAlbEntBackup::TfImprAlbEntBackup(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprAlbEntBackup"_s);
    setWindowTitle(u"Impresión de albaranes de entrega backup"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    auto* fecha = new QHBoxLayout();
    cdeFechaEntrega = new widgets::DateEdit(contenido);
    cdeFechaEntrega->setObjectName(u"cdeFechaEntrega"_s);
    auto* lbFecha = new QLabel(u"Fecha de entrega"_s, contenido);
    lbFecha->setBuddy(cdeFechaEntrega);
    fecha->addWidget(lbFecha);
    fecha->addWidget(cdeFechaEntrega);
    fecha->addStretch(1);
    columna->addLayout(fecha);

    auto* ficheros = new QGroupBox(u" Ficheros "_s, contenido);
    ficheros->setObjectName(u"rgFicheros"_s);
    auto* fl = new QGridLayout(ficheros);
    rbDescargar = new QRadioButton(u"Descargar de servidor de backup"_s, ficheros);
    rbDescargar->setObjectName(u"rbDescargar"_s);
    // Set before the toggled signal is connected further down, so the path box has to be disabled
    // by hand to match this first choice.
    rbDescargar->setChecked(true);
    rbLocal = new QRadioButton(u"Especificar fichero local"_s, ficheros);
    rbLocal->setObjectName(u"rbLocal"_s);
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(rbDescargar);
    grupo->addButton(rbLocal);
    beFichero = new widgets::ButtonEdit(ficheros);
    beFichero->setObjectName(u"beFichero"_s);
    beFichero->addButton(QIcon());
    beFichero->setEnabled(false);
    // The two choices side by side, so that the arrows choose between them.
    fl->addWidget(rbDescargar, 0, 0);
    fl->addWidget(rbLocal, 0, 1);
    // The box spans three columns and the third one takes the spare width, which keeps the radio
    // buttons together on the left.
    fl->addWidget(beFichero, 1, 0, 1, 3);
    fl->setColumnStretch(2, 1);
    columna->addWidget(ficheros);
    columna->addStretch(1);

    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    setContenido(contenido);
    resize(520, 240);

    // Only rbLocal needs watching: the buttons exclude each other, so choosing the download
    // unticks it and disables the box again.
    connect(rbLocal, &QRadioButton::toggled, beFichero, &QWidget::setEnabled);
    connect(beFichero, &widgets::ButtonEdit::buttonClicked, this, [this] { eligeFichero(); });
}

TfImprAlbEntBackup::~TfImprAlbEntBackup()
{
    // The table outlives the window, so its rows are released here, provided the data module still
    // exists.
    if (fcdmConsultas)
        fcdmConsultas->tbConsAlbEntSC.close();
}

void TfImprAlbEntBackup::FormShow()
{
    TfFormBase::FormShow();
    // Today is only a default: a date that is already set survives the window being shown again.
    if (!cdeFechaEntrega->date())
        cdeFechaEntrega->setDate(core::DateTime::fromDate(QDate::currentDate()));
}

void TfImprAlbEntBackup::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(cdeFechaEntrega, u"[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{rbDescargar, rbLocal})
        setAyudaTeclado(w, u"[Espacio] Marcar/Desmarcar"_s);
    setAyudaTeclado(bImprimir, u"[Intro] Imprimir, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

void TfImprAlbEntBackup::eligeFichero()
{
    // The dialog starts in the folder of the path now in the box.
    const QString fichero = QFileDialog::getOpenFileName(this, QString(), QFileInfo(beFichero->text()).absolutePath(), u"*.dmt"_s);
    // A cancelled dialog returns an empty name, and the earlier path then stays.
    if (!fichero.isEmpty())
        beFichero->setText(QDir::toNativeSeparators(fichero));
}

// --- commands ---

void TfImprAlbEntBackup::bImprimirClick()
{
    // imprimeFichero reads this date without checking it again, so the command must not go on
    // without one.
    if (!cdeFechaEntrega->date()) {
        MuestraMensaje(rsgInformacion.text(), u"Debe indicar una fecha correcta"_s, MB_ICONINFORMATION, MB_OK);
        cdeFechaEntrega->setFocus();
        return;
    }
    const QString fichero = rbDescargar->isChecked() ? descarga() : beFichero->text();
    // An empty path from descarga means that the user has already been told why. An empty local
    // path goes on instead, and imprimeFichero reports it as a file that doesn't exist.
    if (rbDescargar->isChecked() && fichero.isEmpty())
        return;
    imprimeFichero(fichero);
}

QString TfImprAlbEntBackup::descarga()
{
    const QString nombre = NombreFicheroBackup(SesionActiva.CodAgencia);
    const SitioBackup sitio = LeeSitioBackup();
    const ResultadoDescarga r =
        nombre.isEmpty() ? ResultadoDescarga::ErrorDescarga : DescargaFicheroBackup(sitio, nombre, DirectorioAplicacion());
    switch (r) {
    case ResultadoDescarga::Descargado:
        // The same folder and name that were given to the download, so this is the path of the
        // file just written.
        return QDir(DirectorioAplicacion()).filePath(nombre);
    case ResultadoDescarga::ErrorConexion:
        MuestraMensaje(rsgError.text(), u"Se ha producido un error al conectar con el servidor "_s + sitio.sitio.host, MB_ICONINFORMATION,
                       MB_OK);
        break;
    case ResultadoDescarga::ErrorDescarga:
        MuestraMensaje(rsgError.text(), u"Se ha producido un error al descargar el fichero"_s, MB_ICONINFORMATION, MB_OK);
        break;
    }
    return QString();
}

void TfImprAlbEntBackup::imprimeFichero(const QString& fichero)
{
    // isFile also turns down a path that names a folder.
    if (fichero.isEmpty() || !QFileInfo(fichero).isFile()) {
        MuestraMensaje(rsgError.text(), u"El fichero indicado no existe"_s, MB_ICONERROR, MB_OK);
        return;
    }
    dataset::MemTable& notas = fcdmConsultas->tbConsAlbEntSC;
    notas.close();
    CargaTablaDeFichero(notas, fichero, kTablaAlbEntBackup);
    notas.first();
    // Only the first row is looked at, so its delivery date stands for the whole file. A file
    // without rows gives null and is treated like one of another date.
    const core::Variant entrega = notas.isEmpty() ? core::Variant::null() : notas.value(u"D_FEC_ENTR"_s);
    // Only the days are compared: a note delivered on 14 March at 16:30 matches 14 March. The null
    // test comes first so that no date is taken from a missing value.
    if (entrega.isNull() || entrega.toDateTime().date() != cdeFechaEntrega->date()->date()) {
        MuestraMensaje(rsgError.text(), u"No hay datos coincidentes con la fecha indicada"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    ImprimeInforme(kInformeAlbEntBackup, nullptr, 0, true, true, false, false);
}
