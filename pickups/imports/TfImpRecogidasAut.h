#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfImpBase.h"
#include "pickups/imports/ImportacionAutMostrada.h"
#include "pickups/imports/PasadaImportacion.h"

#include <QtCore/QString>

class QCloseEvent;
class QProgressBar;
class QTabWidget;
class QTimer;

namespace recogidas {
class PaginaDatosFTPAut;
class PaginaImportacionAut;
class PaginaValoresDefectoAut;
} // namespace recogidas

// The automatic pickup import ("Importación automática de recogidas"): while its process runs, a
// pass every 10 seconds fetches the FTP folder's files into the local folder when asked and
// imports each file of the folder through the chosen template with the defaults typed in
// (PasadaImportacion); the rows the server refused are listed, to be completed in the pickup form
// or deleted, after the refusals of the reading (line, column and why). A file whose save did not
// reach the server stays in the folder for the next pass, said once by a notice, and the process
// goes on. The host keeps the page control pcImpRecogidas with its three sheets over the model
// of the settings and the running state, the timer, the start and stop button and the close.
class TfImpRecogidasAut : public TfImpBase {
    Q_OBJECT

public:
    explicit TfImpRecogidasAut(QWidget* parent = nullptr);
    ~TfImpRecogidasAut() override;

    void setEq(const ElementoMenu& menu) { m_eq = menu; }
    void setConfLocal(const ElementoMenu& menu) { m_confLocal = menu; }
    const ElementoMenu& Eq() const { return m_eq; }
    const ElementoMenu& ConfLocal() const { return m_confLocal; }

    ImportacionAutMostrada& Modelo() { return m_modelo; }
    recogidas::PaginaImportacionAut* Importacion() const { return m_importacion; }
    recogidas::PaginaValoresDefectoAut* ValoresDefecto() const { return m_valores; }
    recogidas::PaginaDatosFTPAut* DatosFTP() const { return m_ftp; }

    // Start and stop.
    void bbtnImportarAutClick();
    // One pass, as the timer runs it.
    void tiImportaTimer();
    // The running or the stopped look: the button's hint and image (35 or 34), the locked settings.
    void MuestraEstadoProceso(bool enMarcha);
    // The refused pickups of the session, from the server, into the grid.
    void CargaRegistrosNoImp();
    // The picture of the start button: 34 stopped, 35 running.
    int ImagenInicio() const { return m_imagenInicio; }

    QTimer* tiImporta = nullptr;
    QTabWidget* pcImpRecogidas = nullptr;
    QPushButton* bbtnImportarAut = nullptr;
    QLabel* lbProgreso = nullptr;
    QProgressBar* pgbProgreso = nullptr;

    static constexpr int IntervaloMs = 10'000;

protected:
    void GrabaImportacion() override;
    void BorraRegistroNoImp() override;
    void AplicaBorradoNoImp() override;
    void Completar() override;
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void RegistraPreferencias() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MuestraNoImp();
    void ReglasBotones();
    void MuestraProgreso(const QString& texto, int valor, int maximo);
    void OcultaProgreso();
    void AvisaBackupFTP();

    ImportacionAutMostrada m_modelo;
    ContextoPagina<ImportacionAutMostrada> m_contexto{*this, m_modelo};
    PasadaImportacion m_pasada;
    recogidas::PaginaImportacionAut* m_importacion = nullptr;
    recogidas::PaginaValoresDefectoAut* m_valores = nullptr;
    recogidas::PaginaDatosFTPAut* m_ftp = nullptr;
    ElementoMenu m_eq;
    ElementoMenu m_confLocal;
    int m_imagenInicio = 34;
    bool m_grabado = false;
    bool m_permisoEscritura = true;
    bool m_avisoBackupMostrado = false;
    bool m_avisoServidorMostrado = false; // since the last file imported
};
