#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

class CampoCodigo;
class QObject;
class QWidget;

namespace dataset {
class MemTable;
}

namespace widgets {
class DataSource;
class Editor;
} // namespace widgets

// The bindings of the shipment tab's editors, shared by its pages: the shipment row's editors on
// dsEnvios, and the extra destination's twins, each in its main control's place, bound to the
// current destination on dsEnvDestinos and shown instead of the main control while the form
// shows several destinations.
class EnlacesEnvio {
public:
    static constexpr auto FuenteEnvios = u"dsEnvios";
    static constexpr auto FuenteDestinos = u"dsEnvDestinos";

    // The data sources are children of the owner.
    explicit EnlacesEnvio(QObject& dueno);

    // Binds an editor of the shipment row to its field.
    void Enlaza(widgets::Editor* editor, const QString& campo);
    // The extra destination's editor of a field, bound with the tables.
    void EnlazaDestino(widgets::Editor* editor, const QString& campo);
    // Makes doble the twin of principal: named after it with "Destinos", hidden, in its cell of a
    // grid layout; editor (when given) is bound to the field of the current destination.
    QWidget* Gemelo(QWidget* principal, QWidget* doble, widgets::Editor* editor, const QString& campo);
    // The twin of a header field: its code bound to the field, its description beside.
    CampoCodigo* GemeloCampo(CampoCodigo* campo, const QString& nombreCampo);
    // A main control that keeps its place with several destinations: its twin hidden for good.
    void SinGemelo(QWidget* principal);

    // Points the sources at the shipment's and the destinations' tables and binds the extra
    // destination's editors.
    void EnlazaTablas(dataset::MemTable& envios, dataset::MemTable& destinos);
    // The twins instead of their main controls (true), or the main controls.
    void MuestraGemelos(bool destinos) const;

    widgets::DataSource& Envios() const { return *m_envios; }
    widgets::DataSource& Destinos() const { return *m_destinos; }
    // The shipment row's editors, in the order they were bound.
    const QList<QWidget*>& Editores() const { return m_editores; }
    // The extra destination's twins of the shipment tab, each with its main control.
    const QList<std::pair<QWidget*, QWidget*>>& Gemelos() const { return m_gemelos; }

private:
    widgets::DataSource* m_envios = nullptr;
    widgets::DataSource* m_destinos = nullptr;
    QList<QWidget*> m_editores;
    QList<std::pair<QWidget*, QWidget*>> m_gemelos;
    QList<std::pair<widgets::Editor*, QString>> m_disenoDestinos;
};
