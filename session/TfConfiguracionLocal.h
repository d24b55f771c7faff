#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/widgets/ImageComboBox.h"

#include <QtCore/QList>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Configuración local": the workstation's label printer, label models, A4 starting quadrant and
// scan sounds, written to "ini/general.ini" in the working folder and read back into the running
// client's settings. The return-label model keeps the file's value unless the user chooses one.
class TfConfiguracionLocal : public TfFormBase {
    Q_OBJECT

public:
    // The label variants of a report key ("ConsImprEtiq", ...): value I_ID, text V_DES.
    using Variantes = std::function<QList<widgets::ImageComboBox::Item>(const QString& clave)>;
    // Without a source the variants come from the local copies of the report catalogue.
    explicit TfConfiguracionLocal(QWidget* parent = nullptr, Variantes variantes = {});
    ~TfConfiguracionLocal() override;

    static QString FicheroConfiguracion();
    // The quadrant chosen (1 to 4), -1 for a panel whose caption is no number.
    int Cuadrante() const { return m_cuadrante; }
    void SeleccionarCuadrante(QLabel* panel);

    QGroupBox* grpImpresion = nullptr;
    QComboBox* cbImpresora = nullptr;
    widgets::ImageComboBox* icbModelo = nullptr;
    widgets::ImageComboBox* icbModeloDev = nullptr;
    widgets::ImageComboBox* icbModeloRec = nullptr;
    widgets::ImageComboBox* icbModeloInt = nullptr;
    QGroupBox* grpCuadrante = nullptr;
    QList<QLabel*> pnlCuadrantes;
    QGroupBox* grpSonido = nullptr;
    QLineEdit* beSonidoOk = nullptr;
    QLineEdit* beSonidoError = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void FormCreate() override;
    void FormShow() override;
    void done(int resultado) override;

private:
    void beFicheroPropertiesButtonClick(QLineEdit* edit);
    void pintaCuadrantes();
    void grabaConfiguracion();

    Variantes m_variantes;
    int m_cuadrante = 1;
    core::Variant m_devGuardado;
    bool m_devElegido = false;
};
