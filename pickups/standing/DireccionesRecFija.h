#pragma once

#include "framework/forms/DireccionesFormulario.h"
#include "framework/forms/ReglasCampos.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class ComandosFormulario;
class QKeyEvent;
class QLineEdit;
class RecFijaMostrada;
class TfFormBase;

namespace widgets {
class DataSource;
}

// The sender ("Origen", "pnOrigen") and recipient ("Destino", "pnDestino") panels of the standing
// pickups form on the entry forms' shared address blocks: postcode, town, street and usual-address
// lookups and drop-downs. Each side's branch is the one typed when "Forzar canalización a la
// agencia indicada" is checked, else the one its address gives, shown in a read-only edit of its
// own and never written to the row. The recipient and its country are disabled in the Tralvo mode;
// the country forces the destination to its distributing branch.
class DireccionesRecFija : public QObject {
public:
    enum class Lado { Origen, Destino };

    struct Contexto {
        // The header's customer and charge branch: usual addresses serve the session's charges.
        QLineEdit* cliente = nullptr;
        QLineEdit* agenciaCargo = nullptr;
        // The origin branch of a stored row changed: its pre-assigned courier goes.
        std::function<void()> quitaRepartidor;
        // A usual address was taken into the sender (remitente) or the recipient: its notices.
        std::function<void(bool remitente)> avisosDireccion;
    };

    DireccionesRecFija(TfFormBase& ventana, RecFijaMostrada& recfija, widgets::DataSource& fuente, Contexto contexto,
                       QObject* padre = nullptr);
    ~DireccionesRecFija() override;

    QWidget* Panel(Lado lado) const { return lado == Lado::Origen ? m_origen : m_destino; }
    // A control of either side, by its system name; null when neither has it.
    QWidget* Control(const QString& nombre) const;

    // The code fields' handlers and the enabling by the editing state and the mode.
    void Crea(ComandosFormulario& comandos);
    // The blocks over the mode's table (made again when it changed).
    void AsignaTablas();
    // The show step: the searches armed, the usual addresses' filter remembered.
    void PasoMostrar();
    // The close: the usual addresses' filter put back, the drop-downs given to the main window.
    void Cierra();
    // Esc over a showing drop-down; true when taken.
    bool TeclaPrevia(const QKeyEvent& key);
    DireccionesFormulario* Bloques() const { return m_bloques; }

    // The branches of the sides not forced, found from their addresses.
    void CalculaAgenciasDerivadas();
    QString AgenciaDerivada(Lado lado) const;
    void setAgenciaDerivada(Lado lado, const QString& agencia);
    // Forced: the stored code shown, with its name and label enabled; otherwise the derived one.
    void MuestraAgencia(Lado lado);
    // The country disabled and emptied unless the regular row's service type is international.
    void ConfiguraPais();
    // The drop-downs of the sides' edits prepared for an entry.
    void PreparaDesplegables();
    // Clears the derived branches and the names.
    void LimpiaDescripciones();

    void bebdCodAgeOriExit();
    void bebdCodAgeOriPropertiesButtonClick();
    void bebdCodAgeDesExit();
    void bebdCodAgeDesPropertiesButtonClick();
    void bebdCodPaisExit();
    void bebdCodPaisPropertiesButtonClick();

    // The recipient's controls the Tralvo mode keeps disabled.
    static const QStringList& ControlesDestinatario();

private:
    QLineEdit* edit(const QString& nombre) const;
    QString sufijo(Lado lado) const { return lado == Lado::Origen ? QStringLiteral("Ori") : QStringLiteral("Des"); }
    bool forzada(Lado lado) const;
    DireccionesFormulario::Contexto contexto();
    reglascampos::ReglaAgencia reglaAgencia(Lado lado);
    void cambioPais();
    void sigueEdicion();

    TfFormBase& m_ventana;
    RecFijaMostrada& m_recfija;
    Contexto m_contexto;
    QWidget* m_origen = nullptr;
    QWidget* m_destino = nullptr;
    QPointer<DireccionesFormulario> m_bloques;
    dataset::MemTable* m_tabla = nullptr;
};
