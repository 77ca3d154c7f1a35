#include "ads/watch_video.h"

engine::ObjectHandle WatchVideo::callBackObject;
