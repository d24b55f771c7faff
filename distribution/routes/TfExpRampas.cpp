/*
 * Fetches the ramp rows of one operation from the service and writes them to a file in a folder
 * the user picks. The constructor builds the whole window and sends both buttons through
 * EjecutaComando; F12 presses the export button, so key and mouse reach bExportarClick by the same
 * path. The export keeps a strict order: both inputs are checked, the service is asked, an empty
 * answer ends it, and the file comes last.
 */
#include "distribution/routes/TfExpRampas.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "distribution/routes/ExportacionRampas.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/ComboBox.h"
#include "service/ExpRampasStructArray.h"
#include "service/IMantenimientosService.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

// The default clock is the system's. It is called at each export, not here, so a clock given later
// through setReloj still takes effect.
TfExpRampas::TfExpRampas(QWidget* parent) : TfFormBase(parent), m_reloj([] { return QDateTime::currentDateTime(); })
{
    setObjectName(u"fExpRampas"_s);
    setWindowTitle(u"Exportación de rampas"_s);
    auto* contenido = new QWidget(this);
    auto* rejilla = new QGridLayout(contenido);
    auto* lbOperativa = new QLabel(u"Operativa"_s, contenido);
    lbOperativa->setObjectName(u"lbOperativa"_s);
    cbOperativa = new widgets::ComboBox(contenido);
    cbOperativa->setObjectName(u"cbOperativa"_s);
    cbOperativa->addItems({u"CRU"_s, u"LL1"_s, u"LL2"_s, u"SAL"_s});
    cbOperativa->setListOnly(true);
    lbOperativa->setBuddy(cbOperativa);
    auto* lbRampas = new QLabel(u"Rampas"_s, contenido);
    lbRampas->setObjectName(u"lbRampas"_s);
    beRampas = new widgets::ButtonEdit(contenido);
    beRampas->setObjectName(u"beRampas"_s);
    beRampas->addButton(QIcon());
    lbRampas->setBuddy(beRampas);
    bExportar = new QPushButton(u"Exportar"_s, contenido);
    bExportar->setObjectName(u"bExportar"_s);
    rejilla->addWidget(lbOperativa, 0, 0);
    rejilla->addWidget(cbOperativa, 0, 1);
    rejilla->addWidget(lbRampas, 1, 0);
    rejilla->addWidget(beRampas, 1, 1);
    rejilla->addWidget(bExportar, 2, 1, Qt::AlignRight);
    rejilla->setColumnStretch(1, 1);
    setContenido(contenido);
    setFixedSize(460, 150);

    connect(beRampas, &widgets::ButtonEdit::buttonClicked, this, [this] { EjecutaComando([this] { EligeCarpeta(); }); });
    connect(bExportar, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bExportarClick(); }); });
}

TfExpRampas::~TfExpRampas() = default;

void TfExpRampas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(cbOperativa, rsgTeclasEdBase.text());
    setAyudaTeclado(beRampas, rsgTeclasEdBase.text());
}

bool TfExpRampas::TeclaPrevia(const QKeyEvent& key)
{
    // While the button is hidden or disabled, F12 is left to the base form. Otherwise click()
    // emits the same signal as the mouse, so the export still runs inside EjecutaComando.
    if (key.key() == Qt::Key_F12 && bExportar->isVisible() && bExportar->isEnabled()) {
        bExportar->click();
        return true;
    }
    return TfFormBase::TeclaPrevia(key);
}

void TfExpRampas::EligeCarpeta()
{
    const QString elegida = QFileDialog::getExistingDirectory(this, QString(), beRampas->text());
    // A cancelled dialog returns an empty string; the folder already in the box then stays.
    if (!elegida.isEmpty())
        beRampas->setText(elegida);
}

void TfExpRampas::bExportarClick()
{
    const QString operativa = cbOperativa->currentText().trimmed();
    if (operativa.isEmpty()) {
        MuestraMensaje(u"Error"_s, u"Debe seleccionar una operativa"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    const QString carpeta = beRampas->text().trimmed();
    if (carpeta.isEmpty()) {
        MuestraMensaje(u"Error"_s, u"Debe indicar un nombre para el fichero a exportar"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // Starts without a value and is filled by the call below. No value and zero rows are treated
    // alike: a message, and no file is written.
    std::optional<ExpRampasStructArray> filas;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->ExpRampas(operativa, filas);
    if (!filas || filas->Count() == 0) {
        MuestraMensaje(u"Información"_s, u"No hay datos para exportar"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // The clock is read once the rows have arrived, so the name carries the time of writing, not
    // of the click. Dereferencing filas relies on the check above.
    ExportacionRampas::Escribe(ExportacionRampas::NombreFichero(carpeta, operativa, m_reloj()), *filas);
    MuestraMensaje(u"Información"_s, u"Se han exportado los ficheros con éxito"_s, MB_ICONINFORMATION, MB_OK);
}
