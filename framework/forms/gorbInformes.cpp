/*
 * Runs one shared report engine and remembers which table and field hold the template being worked
 * on. The usual path is to bind the data sources, load the template, adjust memos and groups, then
 * preview or print. Binding clears the template, so it has to come before loading. The template
 * table and the progress window are held by QPointer, so both read as null once destroyed. Engine
 * errors become messages in some functions and reach the caller in others.
 */
#include "framework/forms/gorbInformes.h"

#include "base/gorbFormatos.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/TfRepPreparando.h"
#include "platform/widgets/FileDialog.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportError.h"
#include "platform/reporting/TemplateEditor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace {

reporting::Report* engine = nullptr;
QPointer<dataset::MemTable> templateTable;
QString templateField;
QPointer<TfRepPreparando> preparing;

void showError()
{
    MuestraMensaje(QCoreApplication::applicationName(), rsgError, 0, MB_OK);
}

QString chooseFile(QFileDialog::AcceptMode mode)
{
    const QString filter = QStringLiteral("Informe (*.fr3)");
    if (mode == QFileDialog::AcceptOpen)
        return widgets::FileDialog::open(QApplication::activeWindow(), QString(), filter);
    return widgets::FileDialog::save(QApplication::activeWindow(), QString(), filter);
}

} // namespace

reporting::Report& MotorInformes()
{
    if (!engine) {
        engine = new reporting::Report;
        // The engine is deleted when the application object is destroyed, and the pointer is reset
        // so that a later call makes a new one. If no application exists at first use, no cleanup
        // is connected.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, [] {
                delete engine;
                engine = nullptr;
            });
    }
    return *engine;
}

void PreparaDialogosInforme(dataset::MemTable* tabla, const QString& campo)
{
    templateTable = tabla;
    templateField = campo;
}

dataset::MemTable* TablaPlantilla()
{
    return templateTable;
}

QString CampoPlantilla()
{
    return templateField;
}

void CreaMotorInformes(const TTablasRep& tablas)
{
    reporting::Report& report = MotorInformes();
    report.clearDataSets();
    report.clearTemplate();
    for (const ReportDataSource& source : tablas)
        report.addDataSet(reporting::Report::dataSetNameOf(source.name), source.table);
}

// On an early exit or an empty value the engine keeps the template it has, which right after
// CreaMotorInformes is none.
void CargaPlantillaInforme()
{
    if (!templateTable || templateField.isEmpty() || !templateTable->isActive() || templateTable->isEmpty())
        return;
    const QByteArray xml = templateTable->value(templateField).toBytes();
    if (!xml.isEmpty())
        MotorInformes().loadTemplate(xml);
}

void AsignaTextoInforme(const QString& objeto, const QString& texto)
{
    try {
        MotorInformes().setMemoText(objeto, texto);
    } catch (const core::Exception&) {
        showError();
    }
}

void AsignaCondicionGrupo(const QString& objeto, const QString& condicion, bool nuevaPagina)
{
    try {
        MotorInformes().setGroupCondition(objeto, condicion, nuevaPagina);
    } catch (const core::Exception&) {
        showError();
    }
}

void AsignaMonedaMemos(const QString& simbolo)
{
    MotorInformes().setCurrencySymbol(simbolo);
}

void AsignaSeparadorDecimal()
{
    MotorInformes().setDecimalSeparator(QLocale().decimalPoint());
}

// One closed or missing table is enough for true, while empty tables count only if all are empty.
// With open tables of 0, 4 and 0 rows the result is false; with 0, 0 and 0 it is true. Callers
// stop on true without a message of their own, since the user has already been told.
bool TablasInformeVacias()
{
    const QList<reporting::Report::DataSet>& sets = MotorInformes().dataSets();
    bool vacias = sets.isEmpty();
    if (!vacias) {
        bool todasVacias = true;
        for (const reporting::Report::DataSet& set : sets) {
            if (!set.table || !set.table->isActive()) {
                vacias = true;
                break;
            }
            todasVacias = todasVacias && set.table->isEmpty();
        }
        vacias = vacias || todasVacias;
    }
    if (vacias)
        MuestraMensaje(QCoreApplication::applicationName(), rsgTablasVacias, MB_ICONINFORMATION, MB_OK);
    return vacias;
}

void MuestraPreparando()
{
    if (!preparing)
        preparing = new TfRepPreparando;
    preparing->show();
    preparing->raise();
}

void CierraPreparando()
{
    // Deleting clears the QPointer, and deleting null does nothing, so this may be called when no
    // window is open. The next MuestraPreparando builds a new one.
    delete preparing.data();
}

void PrevisualizaInforme(bool preparar)
{
    if (!preparar) {
        MotorInformes().preview(QApplication::activeWindow());
        return;
    }
    if (TablasInformeVacias())
        return;
    MuestraPreparando();
    {
        // The guard closes the progress window even if prepare throws. The inner block ends before
        // the preview, so the window is gone by the time the preview opens.
        const auto prepared = qScopeGuard([] { CierraPreparando(); });
        MotorInformes().prepare(true);
    }
    MotorInformes().preview(QApplication::activeWindow());
}

void ImprimeInformeCargado(bool mostrarVentana, bool preparar)
{
    if (TablasInformeVacias())
        return;
    try {
        if (mostrarVentana)
            MuestraPreparando();
        if (preparar)
            MotorInformes().prepare(true);
        if (mostrarVentana)
            CierraPreparando();
        MotorInformes().print(QApplication::activeWindow());
    } catch (const core::Exception& e) {
        // If prepare threw, the progress window is still open here; if print threw, it is already
        // closed and this call does nothing.
        CierraPreparando();
        MuestraMensaje(rsgInformacion, rsgErrorImprimir.text() + QLatin1Char('\r') + e.message(), MB_ICONINFORMATION, MB_OK);
    }
}

void DisenaInforme()
{
    reporting::Report& report = MotorInformes();
    reporting::TemplateEditor editor(report, report.saveTemplate(), QApplication::activeWindow());
    if (editor.exec() != QDialog::Accepted)
        return;
    // The stored template is read back from the engine after the editor was accepted. Cancelling
    // leaves the field unchanged.
    if (templateTable && !templateField.isEmpty())
        templateTable->setValue(templateField, report.saveTemplate());
}

bool ImportaPlantilla()
{
    if (!templateTable || templateField.isEmpty())
        return false;
    const QString name = chooseFile(QFileDialog::AcceptOpen);
    if (name.isEmpty())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("Cannot read \"%1\"").arg(name));
    // Only the field changes; the engine keeps its present template until CargaPlantillaInforme
    // runs.
    templateTable->setValue(templateField, file.readAll());
    return true;
}

bool ExportaPlantilla()
{
    if (!templateTable || templateField.isEmpty())
        return false;
    QString name = chooseFile(QFileDialog::AcceptSave);
    if (name.isEmpty())
        return false;
    // The test ignores letter case: "factura" becomes "factura.fr3", while "FACTURA.FR3" stays as
    // it is.
    if (!name.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        name += QStringLiteral(".fr3");
    QSaveFile file(name);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open or write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(templateTable->value(templateField).toBytes()) < 0 || !file.commit())
        throw core::IoError(QStringLiteral("Cannot write \"%1\"").arg(name));
    return true;
}
