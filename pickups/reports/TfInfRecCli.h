#pragma once

#include "framework/forms/TfInfBase.h"
#include "pickups/reports/FiltroInfRecCli.h"

#include <QtCore/QStringList>

class CampoCodigo;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
class DateEdit;
} // namespace widgets

class PaginaListaFiltro;
class RejillaCondiciones;

// "Validación de recogidas": the pickups of the session's charge agency not validated yet,
// filtered by its tabs into the fragment of INF_VAL_REC. From the list the user opens a pickup in
// the validation mode, prints the list ("InfRecCli") or validates every listed pickup
// (ValidaRecogidas), after a question that gives their count.
class TfInfRecCli : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfRecCli(QWidget* parent = nullptr);
    ~TfInfRecCli() override;

    FiltroInfRecCli Filtro() const;
    // The fragment of the last valid filter.
    const QString& Consulta() const { return m_consulta; }
    // The date's caption, "Desde" and "Hasta" of the last valid filter, for the print.
    const QStringList& TextosImpresion() const { return m_textosImpresion; }
    // The pickup codes the grid shows, after its own filter, in display order.
    QStringList CodigosMostrados() const;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnValTodosClick();
    void acIrRecogidaExecute();

    QTabWidget* pcFiltros() const { return m_pcFiltros; }
    widgets::BarManager* barmngOtros() const { return m_otros; }
    RejillaCondiciones* grdFiltroDatos() const { return m_condiciones; }
    PaginaListaFiltro* PaginaLista(const QString& nombre) const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaFiltros();
    void creaRejilla();
    QWidget* nuevaPestana(const QString& nombre, const QString& caption);
    PaginaListaFiltro* nuevaLista(const QString& pagina, const QString& caption, const QString& lista, const QString& caja,
                                  const QString& texto);
    void actualizaIncidencias();
    // "Validar todos" (with the writing right) and the go-to commands while the grid shows rows.
    void habilitaBotones();
    void aplicaPerfilLogin();

    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
    QStringList m_textosImpresion;
    bool m_permisoValidar = false;

    QTabWidget* m_pcFiltros = nullptr;
    widgets::BarManager* m_otros = nullptr;
    QRadioButton* m_rbSolicitud = nullptr;
    QRadioButton* m_rbRecogida = nullptr;
    widgets::DateEdit* m_cdeDesde = nullptr;
    widgets::DateEdit* m_cdeHasta = nullptr;
    CampoCodigo* m_cliDesde = nullptr;
    CampoCodigo* m_cliHasta = nullptr;
    CampoCodigo* m_departamento = nullptr;
    QList<PaginaListaFiltro*> m_listas;
    PaginaListaFiltro* m_origen = nullptr;
    PaginaListaFiltro* m_destino = nullptr;
    PaginaListaFiltro* m_estados = nullptr;
    PaginaListaFiltro* m_tiposServ = nullptr;
    QCheckBox* m_chbSinInc = nullptr;
    QCheckBox* m_chbIncResueltas = nullptr;
    QCheckBox* m_chbIncSinResolver = nullptr;
    PaginaListaFiltro* m_incidencias = nullptr;
    QLabel* m_lbCampo5 = nullptr;
    QComboBox* m_cbbCampo5 = nullptr;
    RejillaCondiciones* m_condiciones = nullptr;
};
