#pragma once

#include "framework/forms/LectorPlantilla.h"
#include "framework/forms/ModelosImportacion.h"
#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TModeloImp.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>

class ComandosFormulario;
class LectorPlantilla;
class QCheckBox;
class QLabel;
class QPushButton;

namespace widgets {
class ButtonEdit;
class Grid;
class GridColumn;
class GridTableView;
class ImageComboBox;
} // namespace widgets

// What the import command did, so that an unattended caller knows whether the file was taken.
enum class ResultadoImportacion {
    // The rows were read and GrabaImportacion ran.
    Importado,
    // Nothing ran: no template chosen, no file named or the file does not exist.
    NoEjecutado,
    // The template maps no field of the model (its message was shown); the file was not read.
    PlantillaSinCampos,
    // The file could not be read (its message was shown); nothing was saved.
    LecturaFallida,
    // The file was read whole and every row of it was refused (they are listed); nothing was sent.
    FilasRechazadas,
};

// The base of the windows that load rows from a file through an import template: it lists the
// templates of its model, reads the chosen file by the template into tbTabla (one field per
// template field of the model's field list) and hands the rows to the descendant's
// GrabaImportacion; it holds the grid of the rows the server refused, their deletion and its
// print.
class TfImpBase : public TfFormBase {
    Q_OBJECT
    Q_PROPERTY(QString NomOpcion READ NomOpcion WRITE setNomOpcion)
    Q_PROPERTY(QString NomMenuPlant READ NomMenuPlant WRITE setNomMenuPlant)
    Q_PROPERTY(QString CaptionMenuPlant READ CaptionMenuPlant WRITE setCaptionMenuPlant)
    Q_PROPERTY(QString NomMenuPlantAge READ NomMenuPlantAge WRITE setNomMenuPlantAge)
    Q_PROPERTY(QString CaptionMenuPlantAge READ CaptionMenuPlantAge WRITE setCaptionMenuPlantAge)
    Q_PROPERTY(bool ShowBarraProc READ ShowBarraProc WRITE setShowBarraProc)

public:
    explicit TfImpBase(QWidget* parent = nullptr);
    ~TfImpBase() override;

    TModeloImp ModeloImp() const { return m_modeloImp; }
    void setModeloImp(TModeloImp modelo) { m_modeloImp = modelo; }
    const QString& NomOpcion() const { return m_nomOpcion; }
    void setNomOpcion(const QString& v) { m_nomOpcion = v; }
    const QString& NomMenuPlant() const { return m_nomMenuPlant; }
    void setNomMenuPlant(const QString& v) { m_nomMenuPlant = v; }
    const QString& CaptionMenuPlant() const { return m_captionMenuPlant; }
    void setCaptionMenuPlant(const QString& v) { m_captionMenuPlant = v; }
    const QString& NomMenuPlantAge() const { return m_nomMenuPlantAge; }
    void setNomMenuPlantAge(const QString& v) { m_nomMenuPlantAge = v; }
    const QString& CaptionMenuPlantAge() const { return m_captionMenuPlantAge; }
    void setCaptionMenuPlantAge(const QString& v) { m_captionMenuPlantAge = v; }
    bool ShowBarraProc() const { return m_showBarraProc; }
    void setShowBarraProc(bool v) { m_showBarraProc = v; }
    // The template menu entries as the main window's actions give them (name and caption).
    void setPlant(const ElementoMenu& menu);
    void setPlantAge(const ElementoMenu& menu);

    // The import command ("Importar"): reads the chosen file by the chosen template and runs
    // GrabaImportacion. A failure of GrabaImportacion is not caught here.
    ResultadoImportacion bbtnImportarClick();
    // "Borrar", "Borrar todos" and "Imprimir" of the refused rows.
    void bbtnBorrarClick();
    void bbtnBorrarTodosClick();
    void bbtnImprimirClick();

    // Fills the template list with the templates of the model (the table's parameters set from
    // the session first); selects the option's default template.
    void CargaPlantillas();
    // The template of the list's choice; 0 when none.
    int PlantillaElegida() const;
    // Whether the branch-office templates are in use (the user's profile grants only their entry).
    bool PlantillasAgencia() const { return m_plantAge; }

    // The rows the reading refused (their line, column and why), kept until the next import
    // command unless they accumulate; they lead the refused-rows grid.
    const QMap<int, RechazoLectura>& RechazosLectura() const { return m_rechazos; }
    // An unattended import keeps the refusals of every file it reads.
    void setAcumulaRechazos(bool v) { m_acumulaRechazos = v; }
    // The rows read, as a descendant sends them: tbTabla's stream with the key of the file read
    // (ClaveImportacion.h), so that the server stores a file sent again once.
    QByteArray FlujoTabla() const;
    // The grid's text of a refusal: "Línea L, columna C: why".
    static QString TextoRechazo(const RechazoLectura& r);

    // The field list built at the last import command.
    const TArrayCampoModelo& CamposModelo() const { return m_campos; }
    // The text the print of the refused rows sends: the grid's text export.
    QString TextoRegNoImp() const;
    // The name of the print's temporary file: "RegNoImp.txt" in the application folder, else the
    // first free "RegNoImp" + n + ".txt".
    static QString FicheroRegNoImp();

    ComandosFormulario& Comandos() const { return *m_comandos; }

    // Controls, by the system's names.
    widgets::ImageComboBox* icbPlantilla = nullptr;
    widgets::ButtonEdit* beFichero = nullptr;
    QCheckBox* chbConversion = nullptr;
    QPushButton* bbtnImportar = nullptr;
    QPushButton* bbtnBorrar = nullptr;
    QPushButton* bbtnBorrarTodos = nullptr;
    QPushButton* bbtnCompletar = nullptr;
    QPushButton* bbtnImprimir = nullptr;
    QPushButton* bbtnCerrar = nullptr;
    widgets::Grid* grNoImp = nullptr;
    widgets::GridTableView* grdNoImp = nullptr;
    widgets::GridColumn* grdNoImpI_COD_ERROR = nullptr;
    widgets::GridColumn* grdNoImpERROR = nullptr;
    widgets::GridColumn* grdNoImpI_ID = nullptr;
    // The rows read from the file.
    dataset::MemTable tbTabla;
    // The rows of the refused-rows grid (the grid's own table: never fetched, never sent).
    dataset::MemTable tbNoImp;

protected:
    // Saves the rows of tbTabla; empty in the base.
    virtual void GrabaImportacion();
    // The focused refused row is about to leave the grid; empty in the base.
    virtual void BorraRegistroNoImp();
    // After a deletion removed its rows; empty in the base.
    virtual void AplicaBorradoNoImp();
    // "Completar" on the focused refused row (a double click runs it too); none in the base.
    virtual void Completar();

    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;

    // A key column of the refused rows, put before the base's columns (in the order added).
    widgets::GridColumn* AnadeColumnaNoImp(const QString& nombre, const QString& campo, const QString& caption,
                                           const dataset::Field& definicion);
    // Empties the grid but for the reading's refusals; then each AnadeFilaNoImp appends one row of
    // the named values.
    void VaciaNoImp();
    void AnadeFilaNoImp(const QList<std::pair<QString, core::Variant>>& valores);

    // The title of the model (progress window and messages).
    QString TituloModelo() const;

private:
    void construyeControles();
    void registraComandos();
    ResultadoImportacion importa();
    void quitaFilaEnfocada();
    // The reading's refusals, in place of those the grid shows.
    void muestraRechazos();
    int filaEnfocada() const;

    TModeloImp m_modeloImp = TModeloImp::moiEnvios;
    QString m_nomOpcion;
    QString m_nomMenuPlant;
    QString m_captionMenuPlant;
    QString m_nomMenuPlantAge;
    QString m_captionMenuPlantAge;
    bool m_showBarraProc = true;
    bool m_plantAge = false;
    int m_columnasClave = 0;
    bool m_acumulaRechazos = false;
    QString m_clave; // of the file last read
    QMap<int, RechazoLectura> m_rechazos; // by a number of their own, which the grid's I_RECHAZO holds
    int m_ultimoRechazo = 0;
    TArrayCampoModelo m_campos;
    ComandosFormulario* m_comandos = nullptr;
    QLabel* lbTituloNoImp = nullptr;
};
