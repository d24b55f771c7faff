#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/PaginaRangoFechasPor.h"
#include "reports/shipments/cancelled/FiltroInfEnviosAnul.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace informes {

// "Rango de fechas": " Buscar por fecha de " ("Documentación", "Tránsito" chosen, "Entrega") above
// "&Desde" and "Hasta".
class PaginaFechasEnviosAnul : public PaginaRangoFechasPor {
    Q_OBJECT

public:
    explicit PaginaFechasEnviosAnul(QWidget* padre = nullptr);

    void Lee(FiltroInfEnviosAnul& filtro) const;
    FechaEnviosAnul Fecha() const;
};

// "Agencia &cargo": the charge branches under "Todas" and the group " Filtro de clientes "
// ("Todos", "Desde", "Hasta", "Lista", enabled with their labels exactly while "Todos" is
// unticked); the customers narrow nothing.
class PaginaCargoEnviosAnul : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaCargoEnviosAnul(QWidget* padre = nullptr);

    void HabilitaClientes();

    QCheckBox* chbCli = nullptr;
    QLineEdit* edCliDesde = nullptr;
    QLineEdit* edCliHasta = nullptr;
    QLineEdit* edCliLista = nullptr;

private:
    QList<QLabel*> m_etiquetas;
};

NombresListaConTodos NombresOrigenEnviosAnul();
NombresListaConTodos NombresDestinoEnviosAnul();
NombresListaConTodos NombresTipoServEnviosAnul();
// The box above its list, the codes padded in a fixed font.
DisposicionListaConTodos DisposicionEnviosAnul();

// "Otras &tablas": "Todos" / "Sí" / "No" for "Cargos", "POD", "Trazabilidad", "Trazabilidad rep.",
// "Incidencias" with "Resuelta" and "Seguimiento" with "Grave" (each disabled while its master
// says "No").
class PaginaOtrasTablasEnviosAnul : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaOtrasTablasEnviosAnul(QWidget* padre = nullptr);

    void Lee(FiltroInfEnviosAnul& filtro) const;
    // A customer's or department's profile flag ("PesCargos", "PesSeg", "PesInci", "PesTraz",
    // "PesTrazRep") enables or disables its combos and their labels.
    void AplicaPerfil(const QString& opcion, bool habilitada);

    QComboBox* Combo(const QString& nombre) const { return m_combos.value(nombre); }
    QList<QComboBox*> Combos() const { return m_combos.values(); }

private:
    void habilitaDependientes();
    void habilita(const QString& combo, bool on);
    ThreeWay tres(const QString& nombre) const;

    QHash<QString, QComboBox*> m_combos;
    QHash<QString, QLabel*> m_etiquetas;
    // What the profile left enabled; a dependent combo is enabled only where its profile lets it.
    QHash<QString, bool> m_perfil;
};

} // namespace informes
