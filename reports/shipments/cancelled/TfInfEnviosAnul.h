#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/TfInfBase.h"
#include "reports/shipments/cancelled/FiltroInfEnviosAnul.h"

class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

namespace informes {
class PaginaCamposEnvios;
class PaginaCargoEnviosAnul;
class PaginaFechasEnviosAnul;
class PaginaOtrasTablasEnviosAnul;
} // namespace informes

// "Informe de envíos anulados": the cancelled shipments of INF_ENVIOS_ANUL in a range of one of
// their dates, by branches, service types, custom fields and related tables; from the rows the
// user opens a shipment, prints "InfEnviosAnul" and, with "LE", deletes the selected ones on the
// server, the list fetched again after the call.
class TfInfEnviosAnul : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfEnviosAnul(QWidget* parent = nullptr);
    ~TfInfEnviosAnul() override;

    // The filter as the pages leave it, with the session's visibility.
    informes::FiltroInfEnviosAnul Filtro() const;
    // The fragment of the last fetch; its "Desde", "Hasta" and date caption for printing.
    const QString& Consulta() const { return m_consulta; }
    const QStringList& TextosImpresion() const { return m_textosImpresion; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnBorrarClick();
    void acIrEnvioExecute();

    informes::PaginaFechasEnviosAnul& Fechas() const { return *m_fechas; }
    informes::PaginaCargoEnviosAnul& Cargo() const { return *m_cargo; }
    PaginaListaConTodos<>& Origen() const { return *m_origen; }
    PaginaListaConTodos<>& Destino() const { return *m_destino; }
    PaginaListaConTodos<>& TipoServicio() const { return *m_tipoServ; }
    informes::PaginaCamposEnvios& Campos() const { return *m_campos; }
    informes::PaginaOtrasTablasEnviosAnul& OtrasTablas() const { return *m_otrasTablas; }
    QTabWidget& pcFiltros() const { return *m_pcFiltros; }
    widgets::BarManager& Otros() const { return *m_otros; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    void creaFiltros();
    void creaRejilla();
    void aplicaPerfilCliente();
    // Fetches the fragment again, the grid keeping its filter.
    void refresca();

    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
    QStringList m_textosImpresion{QString(), QString(), QString()};
    QTabWidget* m_pcFiltros = nullptr;
    informes::PaginaFechasEnviosAnul* m_fechas = nullptr;
    informes::PaginaCargoEnviosAnul* m_cargo = nullptr;
    PaginaListaConTodos<>* m_origen = nullptr;
    PaginaListaConTodos<>* m_destino = nullptr;
    PaginaListaConTodos<>* m_tipoServ = nullptr;
    informes::PaginaCamposEnvios* m_campos = nullptr;
    informes::PaginaOtrasTablasEnviosAnul* m_otrasTablas = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
