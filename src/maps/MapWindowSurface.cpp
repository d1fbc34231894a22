/*
 * Makes a map window's surface in the drawing mode the settings choose, and tells the user when
 * the image back end could not be made, still returning that surface.
 */
#include "maps/MapWindowSurface.h"

#include "common/mdlCommonGlobals.h"
#include "platform/Prompts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

std::unique_ptr<MapSurface> CreateMapSurface(QSize screen, QColor textBackground, QColor textColor,
                                             QWidget* window) {
    // A valid size from the caller keeps ratio 1; only the screen fallback takes the screen's
    // ratio, and with no primary screen it is 1024 by 768 at ratio 1.
    qreal pixelRatio = 1;
    if (!screen.isValid()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screen = primary ? primary->size() : QSize(1024, 768);
        pixelRatio = primary ? primary->devicePixelRatio() : 1;
    }
    const MapDrawMode mode = ChooseDrawMode(mdlCommon::Settings().UseDirectDraw(),
                                            mdlCommon::Settings().UseDoubleBuffer());
    auto surface =
        std::make_unique<MapSurface>(mode, screen, pixelRatio, textBackground, textColor);
    if (!surface->Ready())
        platform::WindowPrompts(platform::kProgramTitle, window)
            .tell(QStringLiteral("Failed to initialize DirectDraw:\n") + surface->InitError(),
                  platform::PromptIcon::Critical);
    return surface;
}
