// The import base on the demo server: the templates of its model and its option's default, what
// the import command does with no template, no file, a template without fields, an unreadable
// file and a good one, the deletion of refused rows, the rights and the print's file.
#include "framework/forms/TfImpBase.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DestinoSinImpresora.h"
#include "platform/core/DateTime.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/widgets/ImageComboBox.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Templates of the tracking model without field rows, of a format no reader reads, and with a
// field the model does not know and one without a column; the default template of an option that
// the user may not change.
const QString SemillaImpBase =
    u"row\tPLANT_IMP_EXP\tI_ID=9\tV_DES=Sin campos\tV_AP=CLIENT\tV_TIPO=I\tI_MODELO=86\tV_FORMATO=CSV\tI_SALTA_FILAS_XLS=1\t"
    "I_SALTA_FILAS_TXT=1\tI_SALTA_FILAS_CSV=1\tB_TIT_CAMPOS=True\tB_USAR_TAB_DELIM_CSV=False\tB_ABREV_DEL_MON=False\n"
    "row\tPLANT_IMP_EXP\tI_ID=10\tV_DES=Exportación\tV_AP=CLIENT\tV_TIPO=E\tI_MODELO=86\tV_FORMATO=CSV\tI_SALTA_FILAS_XLS=1\t"
    "I_SALTA_FILAS_TXT=1\tI_SALTA_FILAS_CSV=1\tB_TIT_CAMPOS=True\tB_USAR_TAB_DELIM_CSV=False\tB_ABREV_DEL_MON=False\n"
    "row\tPLANT_IMP_EXP\tI_ID=11\tV_DES=Hoja\tV_AP=CLIENT\tV_TIPO=I\tI_MODELO=86\tV_FORMATO=XLS\tI_SALTA_FILAS_XLS=1\t"
    "I_SALTA_FILAS_TXT=1\tI_SALTA_FILAS_CSV=1\tB_TIT_CAMPOS=True\tB_USAR_TAB_DELIM_CSV=False\tB_ABREV_DEL_MON=False\n"
    "row\tPLANT_IMP_EXP_CAMPOS\tI_ID_PLANT=11\tV_CAMPO=V_COD\tV_COL_XLS=A\tB_TRIM=False\tI_POS_TXT=0\tI_TAMANNO_TXT=0\tB_ELIM_CEROS=False\n"
    "row\tPLANT_IMP_EXP\tI_ID=12\tV_DES=Parcial\tV_AP=CLIENT\tV_TIPO=I\tI_MODELO=86\tV_FORMATO=CSV\tV_DELIM_CSV=;\tI_SALTA_FILAS_XLS=1\t"
    "I_SALTA_FILAS_TXT=1\tI_SALTA_FILAS_CSV=1\tB_TIT_CAMPOS=True\tB_USAR_TAB_DELIM_CSV=False\tB_ABREV_DEL_MON=False\n"
    "row\tPLANT_IMP_EXP_CAMPOS\tI_ID_PLANT=12\tV_CAMPO=V_COD\tV_COL_CSV=1\tB_TRIM=False\tI_POS_TXT=0\tI_TAMANNO_TXT=0\tI_ORDEN=1\tB_ELIM_CEROS=True\n"
    "row\tPLANT_IMP_EXP_CAMPOS\tI_ID_PLANT=12\tV_CAMPO=V_DESCONOCIDO\tV_COL_CSV=2\tB_TRIM=False\tI_POS_TXT=0\tI_TAMANNO_TXT=0\tI_ORDEN=2\tB_ELIM_CEROS=False\n"
    "row\tPLANT_IMP_EXP_CAMPOS\tI_ID_PLANT=12\tV_CAMPO=T_OBS\tB_TRIM=False\tI_POS_TXT=0\tI_TAMANNO_TXT=0\tI_ORDEN=3\tB_ELIM_CEROS=False\n"
    "row\tPLANT_IMP_EXP_DEF\tV_OPCION=ImpFija\tV_AP=CLIENT\tV_TIPO=I\tI_MODELO=86\tI_ID_PLANT=9\tB_ASIG=False\n"_s;

class ImportacionPrueba : public TfImpBase {
public:
    using TfImpBase::AnadeFilaNoImp;
    int grabaciones = 0;
    QStringList borrados;
    int aplicados = 0;
    int filasAlGrabar = 0;

protected:
    void GrabaImportacion() override
    {
        ++grabaciones;
        filasAlGrabar = tbTabla.recordCount();
    }
    void BorraRegistroNoImp() override { borrados.append(tbNoImp.value(u"ERROR"_s).toString()); }
    void AplicaBorradoNoImp() override { ++aplicados; }
};

class TfImpBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.loggedIn);
        DataModules::openLocal(perfiles());
        perfiles().insertRows({{{u"V_NOM_MENU"_s, u"bbtnImpRecSeguimientos"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        TfFormBase::setTablaPerfiles(&perfiles());
    }
    void TearDown() override { TfFormBase::setTablaPerfiles(nullptr); }
    dataset::MemTable& perfiles() { return s.d->client.tbPerfiles; }

    std::unique_ptr<ImportacionPrueba> abre(const QString& opcion = QString(), const QString& nomMenu = u"bbtnImpRecSeguimientos"_s)
    {
        auto f = std::make_unique<ImportacionPrueba>();
        f->setNomMenu(nomMenu);
        f->setModeloImp(TModeloImp::moiRecSeguimiento);
        f->setNomOpcion(opcion);
        f->Crea();
        f->show();
        return f;
    }
    QString fichero(const QString& nombre, const QByteArray& bytes) { return s.dir.write(nombre, bytes); }

    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer s{SemillaImpBase};
};

} // namespace

TEST_F(TfImpBaseTest, TheListHoldsTheModelsImportTemplatesAndTheOptionsDefaultCanBeFixed)
{
    std::unique_ptr<ImportacionPrueba> f = abre();
    QStringList plantillas;
    for (const auto& it : f->icbPlantilla->items())
        plantillas.append(it.value.toString() + u' ' + it.description);
    EXPECT_EQ(plantillas, (QStringList{u"1 Seguimientos de recogidas (CSV)"_s, u"9 Sin campos"_s, u"11 Hoja"_s, u"12 Parcial"_s}));
    EXPECT_EQ(f->PlantillaElegida(), 1);
    EXPECT_TRUE(f->icbPlantilla->isEnabled());
    EXPECT_TRUE(f->ShowBarraProc());

    std::unique_ptr<ImportacionPrueba> fija = abre(u"ImpFija"_s);
    EXPECT_EQ(fija->PlantillaElegida(), 9);
    EXPECT_FALSE(fija->icbPlantilla->isEnabled());
}

TEST_F(TfImpBaseTest, TheImportCommandSaysWhatItDid)
{
    const QString bueno = fichero(u"seguimientos.csv"_s, "Código;Observaciones;Grave;Alta\r\n"
                                                        "954;\"Llamar antes; portero\";S;05/03/2026 10:30\r\n"
                                                        "721;Sin novedad;N;06/03/2026\r\n");
    const QString ansi = fichero(u"ansi.csv"_s, "954;Se\xf1" "al;S;05/03/2026\r\n");
    struct Case {
        const char* nombre;
        int plantilla;
        QString fichero;
        bool conversion;
        ResultadoImportacion resultado;
        QStringList mensajes;
    };
    const QString titulo = u"Importación de seguimiento de recogidas\n"_s;
    const Case cases[] = {
        {"no file", 1, QString(), false, ResultadoImportacion::NoEjecutado, {}},
        {"a file that does not exist", 1, s.dir.file(u"no.csv"_s), false, ResultadoImportacion::NoEjecutado, {}},
        {"a template without fields", 9, bueno, false, ResultadoImportacion::PlantillaSinCampos,
         {titulo + u"Debe definir al menos un campo en la plantilla de importación"_s}},
        {"bytes that are no UTF-8", 1, ansi, true, ResultadoImportacion::LecturaFallida,
         {titulo + u"No se puede acceder al archivo que contiene los datos de importación\n\nIoError: "_s + ansi + u" is not UTF-8 text"_s}},
        {"a format no reader reads", 11, bueno, false, ResultadoImportacion::LecturaFallida,
         {titulo + u"El formato \"XLS\" de la plantilla no se puede importar todavía; solo se importan plantillas en formato CSV"_s}},
        {"a good file", 1, bueno, false, ResultadoImportacion::Importado, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<ImportacionPrueba> f = abre();
        MessageBoxRecorder cajas;
        f->icbPlantilla->setValue(c.plantilla);
        f->beFichero->setText(c.fichero);
        f->chbConversion->setChecked(c.conversion);
        EXPECT_EQ(f->bbtnImportarClick(), c.resultado);
        EXPECT_EQ(cajas.texts(), c.mensajes);
        for (const MessageBoxRecorder::Box& b : cajas.boxes())
            EXPECT_EQ(b.title, u"Error"_s);
        EXPECT_EQ(f->grabaciones, c.resultado == ResultadoImportacion::Importado ? 1 : 0);
    }

    std::unique_ptr<ImportacionPrueba> f = abre();
    f->beFichero->setText(bueno);
    ASSERT_TRUE(f->Comandos().pulsa(u"bbtnImportar"_s));
    ASSERT_EQ(f->filasAlGrabar, 2);
    dataset::MemTable& t = f->tbTabla;
    QStringList campos;
    for (const dataset::Field& c : t.fields())
        campos.append(c.name());
    EXPECT_EQ(campos, (QStringList{u"V_COD"_s, u"T_OBS"_s, u"B_GRAVE"_s, u"D_FEC_HORA_ALTA"_s}));
    t.first();
    EXPECT_EQ(t.value(u"V_COD"_s).toString(), u"0000000954"_s);
    EXPECT_EQ(t.value(u"T_OBS"_s).toString(), u"Llamar antes; portero"_s);
    EXPECT_TRUE(t.value(u"B_GRAVE"_s).toBool());
    EXPECT_EQ(t.value(u"D_FEC_HORA_ALTA"_s).toDateTime().toQDateTime(), QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    t.next();
    EXPECT_EQ(t.value(u"V_COD"_s).toString(), u"0000000721"_s);
    EXPECT_FALSE(t.value(u"B_GRAVE"_s).toBool());
    EXPECT_EQ(f->CamposModelo().size(), 4);

    // A field the model does not know is left out, one without a column is "no mapeado".
    f->icbPlantilla->setValue(12);
    const QString ceros = fichero(u"ceros.csv"_s, "Código;Otro\r\n000954;x\r\n");
    f->beFichero->setText(ceros);
    EXPECT_EQ(f->bbtnImportarClick(), ResultadoImportacion::Importado);
    QStringList etiquetas;
    for (const dataset::Field& c : t.fields())
        etiquetas.append(c.name() + u'=' + c.displayLabel());
    EXPECT_EQ(etiquetas, (QStringList{u"V_COD=V_COD"_s, u"T_OBS=no mapeado"_s}));
    t.first();
    EXPECT_EQ(t.value(u"V_COD"_s).toString(), u"954"_s);
    EXPECT_TRUE(t.value(u"T_OBS"_s).isEmpty());
}

TEST_F(TfImpBaseTest, DeletingAsksAndHandsEachRowToTheDescendantBeforeItLeaves)
{
    std::unique_ptr<ImportacionPrueba> f = abre();
    for (const QString& e : {u"uno"_s, u"dos"_s, u"tres"_s})
        f->AnadeFilaNoImp({{u"ERROR"_s, e}});
    MessageBoxRecorder cajas(QMessageBox::No);
    f->grdNoImp->setFocusedRow(1);
    f->bbtnBorrarClick();
    EXPECT_EQ(f->tbNoImp.recordCount(), 3);
    EXPECT_TRUE(f->borrados.isEmpty());

    cajas.queue(QMessageBox::Yes);
    f->grdNoImp->setFocusedRow(1);
    f->bbtnBorrarClick();
    EXPECT_EQ(f->borrados, QStringList{u"dos"_s});
    EXPECT_EQ(f->aplicados, 1);
    EXPECT_EQ(f->tbNoImp.recordCount(), 2);

    cajas.queue(QMessageBox::Yes);
    f->bbtnBorrarTodosClick();
    EXPECT_EQ(f->tbNoImp.recordCount(), 0);
    EXPECT_EQ(f->borrados.size(), 3);
    EXPECT_EQ(f->aplicados, 2);
    ASSERT_EQ(cajas.boxes().size(), 3);
    EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
    EXPECT_EQ(cajas.boxes()[1].text, u"¿Desea eliminar el registro activo?"_s);
    EXPECT_EQ(cajas.boxes()[2].text, u"¿Desea eliminar todos los registros?"_s);
    EXPECT_EQ(cajas.boxes()[2].icon, QMessageBox::Question);

    // With no rows neither command asks.
    f->bbtnBorrarClick();
    f->bbtnBorrarTodosClick();
    EXPECT_EQ(cajas.boxes().size(), 3);
}

TEST_F(TfImpBaseTest, WithoutTheWriteRightOnlyThePrintAndTheGridWork)
{
    struct Case {
        const char* tipo;
        bool escritura;
    };
    for (const Case& c : {Case{"LE", true}, Case{"SL", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.tipo ? c.tipo : "no profile row");
        perfiles().first();
        perfiles().edit();
        perfiles().setValue(u"V_TIPO"_s, QString::fromLatin1(c.tipo ? c.tipo : "LE"));
        perfiles().post();
        std::unique_ptr<ImportacionPrueba> f = abre(QString(), c.tipo ? u"bbtnImpRecSeguimientos"_s : u"bbtnOtra"_s);
        for (QPushButton* b : {f->bbtnImportar, f->bbtnBorrar, f->bbtnBorrarTodos})
            EXPECT_EQ(b->isEnabled(), c.escritura) << b->objectName().toStdString();
        EXPECT_TRUE(f->bbtnImprimir->isEnabled());
        // "Completar" has no command in the base: it is not offered.
        EXPECT_FALSE(f->bbtnCompletar->isVisible());
    }
}

TEST_F(TfImpBaseTest, ThePrintTakesTheFirstFreeFileNameAndTheGridsRows)
{
    EXPECT_EQ(QFileInfo(TfImpBase::FicheroRegNoImp()).fileName(), u"RegNoImp.txt"_s);
    fichero(u"RegNoImp.txt"_s, "x");
    EXPECT_EQ(QFileInfo(TfImpBase::FicheroRegNoImp()).fileName(), u"RegNoImp0.txt"_s);
    fichero(u"RegNoImp0.txt"_s, "x");
    EXPECT_EQ(QFileInfo(TfImpBase::FicheroRegNoImp()).fileName(), u"RegNoImp1.txt"_s);

    std::unique_ptr<ImportacionPrueba> f = abre();
    f->AnadeFilaNoImp({{u"ERROR"_s, u"La recogida no existe"_s}, {u"I_ID"_s, 0}});
    const QString texto = f->TextoRegNoImp();
    EXPECT_TRUE(texto.contains(u"Error"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"La recogida no existe"_s)) << texto.toStdString();
}

TEST_F(TfImpBaseTest, TheRefusedRowsPrintToThePdfFileNamedWithNoPrinterElseThroughThePrintDialog)
{
    const core::Registration destino = RegistraDestinoSinImpresora();
    const struct {
        const char* what;
        QStringList installed;
        bool pdf;
    } cases[] = {{"no printer installed", {}, true}, {"a printer installed", {u"Oficina"_s}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const reporting::InstalledPrinters::Override printers(c.installed);
        std::unique_ptr<ImportacionPrueba> f = abre();
        f->AnadeFilaNoImp({{u"ERROR"_s, u"La recogida no existe"_s}, {u"I_ID"_s, 0}});
        const QString pdf = s.dir.file(u"noimportados-%1.pdf"_s.arg(c.pdf));
        DialogAnswerer answers;
        answers.queueFile(pdf);
        f->bbtnImprimir->click();
        if (!c.pdf) {
            // The print dialog, cancelled: nothing printed, no word of a missing printer.
            EXPECT_EQ(answers.printDialogs(), QStringList{u"Imprimir"_s});
            EXPECT_TRUE(answers.boxTexts().isEmpty()) << answers.boxTexts().join(u'\n').toStdString();
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        EXPECT_TRUE(answers.printDialogs().isEmpty()) << "no print dialog without a printer";
        EXPECT_EQ(answers.boxTexts(), QStringList{u"Información|"_s + kSinImpresoraInstalada});
        ASSERT_TRUE(QFile::exists(pdf));
        if (const std::optional<QString> texto = testsupport::textoPdf(pdf)) {
            EXPECT_TRUE(texto->contains(u"La recogida no existe"_s)) << texto->toStdString();
        }
    }
}
