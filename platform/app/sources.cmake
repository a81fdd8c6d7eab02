target_sources(platform PRIVATE
  app/app.cpp
)
