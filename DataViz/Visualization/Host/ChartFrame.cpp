#include "DataViz/Visualization/Host/ChartFrame.h"

#include "DataViz/Visualization/Host/ChartStyle.h"

namespace DataViz::Visualization {

int ChartFrame::GridDivisions() { return ChartStyle::Instance().gridDivisions; }

Engine::Color ChartFrame::CaptionColor() { return ChartStyle::Instance().captionColor; }

Engine::Color ChartFrame::LabelColor() { return ChartStyle::Instance().labelColor; }

Engine::Color ChartFrame::AxisColor() { return ChartStyle::Instance().axisColor; }

Engine::Color ChartFrame::WorldAxisColor() { return ChartStyle::Instance().worldAxisColor; }

Engine::Color ChartFrame::GridColor() { return ChartStyle::Instance().gridColor; }

}  // namespace DataViz::Visualization
