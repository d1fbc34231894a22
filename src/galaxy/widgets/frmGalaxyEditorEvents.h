// The editor's answers to the events of its two map windows; only the
// editor's own files include this.
#pragma once

#include "galaxy/widgets/frmGalaxyEditor.h"

class frmGalaxyEditor::SectorEvents : public SectorMapEvents {
public:
    explicit SectorEvents(frmGalaxyEditor& editor) : m_editor(editor) {}

    void OnClose() override { m_editor.m_map_OnClose(); }
    void OnObjectClick(const GalaxyObjectPtr& object) override {
        if (object)
            m_editor.SelectObjectNode(object);
    }
    GalaxyObjectPtr OnNeedSync() override { return m_editor.m_selected; }
    // The map's highlight may not be the tree's row (its sector chosen, or
    // auto sync off): the object asked for is shown.
    void OnShowObject(const GalaxyObjectPtr& object) override {
        if (object)
            m_editor.SelectObjectNode(object);
        m_editor.show();
        m_editor.raise();
        m_editor.activateWindow();
    }

private:
    frmGalaxyEditor& m_editor;
};

class frmGalaxyEditor::UniverseEvents : public UniverseMapEvents {
public:
    explicit UniverseEvents(frmGalaxyEditor& editor) : m_editor(editor) {}

    void OnClose() override { m_editor.m_universe_OnClose(); }
    void OnSectorClick(const GalaxyObjectPtr& sector) override {
        m_editor.SelectObjectNode(sector);
    }
    void OnDisplaySector(const GalaxyObjectPtr& sector) override {
        m_editor.m_universe_OnDisplaySector(sector);
    }

private:
    frmGalaxyEditor& m_editor;
};
